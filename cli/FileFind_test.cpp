/*
 * Checks the chunked whole-file search against a direct scan of the same bytes held in memory.
 * Both tests plant copies of a pattern where chunks or blocks meet, write the data to a temporary
 * file and take the expected offsets from DirectScan, which folds data and pattern beforehand.
 * WholeFile and WholeFileCount then search the file with a PatternScanner that is handed the
 * folded pattern and a table for folding the data. Forward results must equal the expected list
 * and backward results its reverse.
 */
#include "cli/FileFind.h"
#include "core/BlockRead.h"
#include "tests/ScanOracle.h"
#include "tests/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The kinds of pattern users search for, each as a cycle that a pattern of length m takes
// its first m bytes from.
struct PatternClass {
    const char* Name;
    // Must hold at least 32 bytes, the longest pattern length the test takes from its front.
    Bytes Cycle;
};

Bytes FromText(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

const PatternClass Classes[] = {
    {"letters and digits", FromText("Qz7xKp9m2LwR4vT8aB3cD5eF6gH1jN0y")},
    {"punctuation", FromText("a;b#c:D!e?f%G&h*i(j)k[l]M{n}o<p>")},
    {"one repeated letter", Bytes(32, 'a')},
    {"zero bytes", Bytes(32, 0x00)},
    {"common in code", {0x48, 0x8B, 0x45, 0xF8, 0x00, 0x00, 0xFF, 0xFF, 0x48, 0x89, 0xC7,
                        0xE8, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x15, 0x48, 0x8B, 0x05, 0x00,
                        0x00, 0xFF, 0x48, 0x83, 0xC4, 0x08, 0xC3, 0x90, 0x00, 0xFF}},
};

enum class CaseMode { Match, IgnoreAnsi, IgnoreOem };

const FoldTable* FoldFor(CaseMode mode) {
    return mode == CaseMode::Match ? nullptr : &FoldTableFor(mode == CaseMode::IgnoreAnsi);
}

// Works on its own copy, so the caller's bytes keep their case.
Bytes Folded(Bytes bytes, CaseMode mode) {
    if (mode != CaseMode::Match)
        FoldCase(bytes.data(), bytes.size(), mode == CaseMode::IgnoreAnsi);
    return bytes;
}

// The definition: every offset whose window, folded as the search folds, is the pattern.
std::vector<Long> DirectScan(const Bytes& data, const Bytes& pattern, CaseMode mode) {
    return MatchOffsets(Folded(data, mode), Folded(pattern, mode));
}

std::vector<Long> WholeFile(const std::string& path, Long size, const Bytes& pattern, CaseMode mode,
                            bool backward) {
    // The file on disk is not folded, so the pattern is folded here and the scanner gets the table
    // for what is read.
    const Bytes folded = Folded(pattern, mode);
    const PatternScanner scan(folded.data(), static_cast<int>(folded.size()), FoldFor(mode));
    ReadOnlyFile file;
    EXPECT_TRUE(file.Open(path));
    // Offsets are kept in the order they arrive, so chunks given out of order show as a wrong
    // list.
    std::vector<Long> at;
    EXPECT_TRUE(
        FindEveryMatch(file, size, scan, backward, false, [&](Long first, const int* x, int n) {
            for (int k = 0; k < n; ++k)
                at.push_back(first + x[k]);
        }));
    return at;
}

// Counts backward with countOnly set; the sink ignores its pointer, which is null in this mode.
Long WholeFileCount(const std::string& path, Long size, const Bytes& pattern, CaseMode mode) {
    const Bytes folded = Folded(pattern, mode);
    const PatternScanner scan(folded.data(), static_cast<int>(folded.size()), FoldFor(mode));
    ReadOnlyFile file;
    EXPECT_TRUE(file.Open(path));
    Long count = 0;
    EXPECT_TRUE(
        FindEveryMatch(file, size, scan, true, true, [&](Long, const int*, int n) { count += n; }));
    return count;
}

// Copies of the pattern, some in capitals, at both ends of the data, across the first seam
// of the whole-file read's chunks and at the seams of 32,767-byte blocks.
Bytes Planted(Bytes data, const Bytes& pattern) {
    const auto m = static_cast<Long>(pattern.size());
    Bytes upper = pattern;
    for (auto& b : upper)
        if (b >= 'a' && b <= 'z')
            b = static_cast<std::uint8_t>(b - 0x20);
    const Long size = static_cast<Long>(data.size());
    const Long forwardSeam = BlockSize - m + 1, backwardSeam = size - BlockSize;
    // With m = 4, the copy at BlockSize - m / 2 starts two bytes before BlockSize and ends two
    // bytes after it, so a read that stops there holds only half of it. With m = 1 there is
    // nothing to split.
    const Long at[] = {
        0, BlockSize - m / 2, 2 * forwardSeam - 1, 262144 - m / 2, backwardSeam - m / 2, size - m};
    // Odd entries are written in capitals: if the pattern has small letters, those copies match
    // only when case is ignored.
    for (std::size_t k = 0; k < std::size(at); ++k) {
        const Bytes& copy = k % 2 ? upper : pattern;
        std::copy(copy.begin(), copy.end(), data.begin() + at[k]);
    }
    return data;
}

Bytes RandomData(std::size_t size) {
    const std::string text = RandomBytes(size, 15);
    return Bytes(text.begin(), text.end());
}

// Real bytes: this program's own code and data.
Bytes RealData(std::size_t size) {
    const std::string text = ReadFile("/proc/self/exe");
    Bytes data(text.begin(), text.end());
    while (data.size() < size)
        data.insert(data.end(), data.begin(), data.begin() + static_cast<long>(data.size()));
    // Cuts off what a larger executable or the last doubling left over, so both kinds of data have
    // the same length.
    data.resize(size);
    return data;
}

} // namespace

TEST(FileFind, EveryPatternClassGivesTheMatchesOfADirectScan) {
    TempDir dir;
    const std::size_t size = 600000; // two whole-file chunks and more
    const std::pair<const char*, Bytes> data[] = {{"random", RandomData(size)},
                                                  {"real", RealData(size)}};
    for (const auto& [dataName, base] : data) {
        for (const PatternClass& c : Classes) {
            for (const int m : {1, 2, 4, 8, 16, 32}) {
                const Bytes pattern(c.Cycle.begin(), c.Cycle.begin() + m);
                const Bytes bytes = Planted(base, pattern);
                const std::string path = dir.Write("data", bytes);
                for (const CaseMode mode :
                     {CaseMode::Match, CaseMode::IgnoreAnsi, CaseMode::IgnoreOem}) {
                    const auto forward = DirectScan(bytes, pattern, mode);
                    const std::vector<Long> backward(forward.rbegin(), forward.rend());
                    const Long n = static_cast<Long>(size);
                    SCOPED_TRACE(std::string(dataName) + ", " + c.Name +
                                 ", m = " + std::to_string(m) + ", case mode " +
                                 std::to_string(static_cast<int>(mode)));
                    // An empty list would let the comparisons below pass without a single match
                    // being found.
                    ASSERT_FALSE(forward.empty());
                    EXPECT_EQ(WholeFile(path, n, pattern, mode, false), forward);
                    EXPECT_EQ(WholeFile(path, n, pattern, mode, true), backward);
                    EXPECT_EQ(WholeFileCount(path, n, pattern, mode),
                              static_cast<Long>(forward.size()));
                }
            }
        }
    }
}

TEST(FileFind, AFileShorterThanItsSizeGivesNoOffsetPastItsEnd) {
    TempDir dir;
    // As if the file shrank after its size was taken: the reads come back short.
    const Bytes bytes = Planted(RandomData(400000), FromText("needle"));
    const std::string path = dir.Write("shrunk", bytes);
    const auto forward = DirectScan(bytes, FromText("needle"), CaseMode::Match);
    // The file really holds 400000 bytes, so even the smallest claim is one too many. WholeFile
    // also expects a true result: a read that comes back short must not count as a failed one.
    for (const Long claimed : {Long{400001}, Long{700000}, Long{5000000}}) {
        EXPECT_EQ(WholeFile(path, claimed, FromText("needle"), CaseMode::Match, false), forward);
        EXPECT_EQ(WholeFile(path, claimed, FromText("needle"), CaseMode::Match, true),
                  std::vector<Long>(forward.rbegin(), forward.rend()));
    }
}
