#include "search/MatchScan.h"

#include "search/PatternMatcher.h"
#include "tests/ScanOracle.h"
#include "tests/TempDir.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;

void AwaitEnd(const MatchScan& scan) {
    while (scan.Running())
        std::this_thread::yield();
}

std::vector<Long> Listed(const MatchList& list) {
    std::vector<Long> out;
    for (std::size_t i = 0; i < list.Listed(); ++i)
        out.push_back(list.At(i));
    return out;
}

} // namespace

// Matches across the seams of the scan's chunks, overlapping ones, and letter case as
// Find folds it.
TEST(MatchScan, FindsWhatTheDefinitionFindsAcrossChunks) {
    TempDir dir;
    const std::string random = RandomBytes(600 * 1024, 7);
    Bytes data(random.begin(), random.end());
    // Runs of a pattern byte at the 256 KiB seams, so matches straddle them.
    for (std::size_t seam : {std::size_t{256} << 10, std::size_t{512} << 10})
        for (std::size_t k = seam - 5; k < seam + 5; ++k)
            data[k] = 'a';
    const std::string path = dir.Write("data.bin", data);
    struct Case {
        Bytes Pattern;
        bool MatchCase;
    };
    const Case cases[] = {
        {{'a', 'a', 'a'}, true},
        {{0x00}, true},
        {{'A', 'a'}, false},
        {{0x12, 0x34, 0x56, 0x78}, true},
    };
    for (const Case& c : cases) {
        MatchScan scan(path, std::make_shared<PatternMatcher>(c.Pattern, c.MatchCase, true));
        AwaitEnd(scan);
        EXPECT_EQ(scan.Now(), MatchScan::State::Done);
        const std::vector<Long> expected =
            c.MatchCase ? MatchOffsets(data, c.Pattern)
                        : MatchOffsets(Folded(data, true), Folded(c.Pattern, true));
        EXPECT_EQ(Listed(scan.Matches()), expected);
        EXPECT_EQ(scan.Matches().Count(), static_cast<Long>(expected.size()));
        EXPECT_EQ(scan.Scanned(), scan.Size());
    }
}

TEST(MatchScan, StopsAndSaysSoAndAMissingFileCannotOpen) {
    TempDir dir;
    const std::string path = dir.Sparse("big.bin", std::int64_t{1} << 34);
    auto scan = std::make_unique<MatchScan>(path, std::make_shared<PatternMatcher>(Bytes{0x00}, true, true));
    scan->Stop();
    AwaitEnd(*scan);
    EXPECT_EQ(scan->Now(), MatchScan::State::Stopped);
    EXPECT_LT(scan->Scanned(), scan->Size());
    // Ended while running: the destructor stops and joins.
    scan = std::make_unique<MatchScan>(path, std::make_shared<PatternMatcher>(Bytes{0x00}, true, true));
    scan.reset();
    MatchScan missing(dir.File("none"), std::make_shared<PatternMatcher>(Bytes{0x00}, true, true));
    AwaitEnd(missing);
    EXPECT_EQ(missing.Now(), MatchScan::State::CannotOpen);
}

// A file large enough to be read on several threads: the matches across the seams of their
// pieces are listed once each and in order, and past the list's capacity they are counted.
TEST(MatchScan, ReadsALargeFileOnSeveralThreadsInOrderAndCountsPastTheList) {
    TempDir dir;
    const std::string random = RandomBytes(40 << 20, 9);
    Bytes data(random.begin(), random.end());
    const Bytes pattern = {0x9e, 0x37, 0x79, 0xb9};
    // Across every 1 MiB seam and 256 KiB chunk seam, just after it, and at both ends.
    for (std::size_t seam = std::size_t{256} << 10; seam < data.size(); seam += std::size_t{256} << 10)
        for (std::size_t at : {seam - 2, seam + 8})
            std::copy(pattern.begin(), pattern.end(), data.begin() + static_cast<std::ptrdiff_t>(at));
    std::copy(pattern.begin(), pattern.end(), data.begin());
    std::copy(pattern.begin(), pattern.end(), data.end() - 4);
    const std::string path = dir.Write("large.bin", data);
    std::atomic<int> ends{0};
    auto scan = std::make_unique<MatchScan>(path, std::make_shared<PatternMatcher>(pattern, true, true),
                                            [&] { ++ends; });
    AwaitEnd(*scan);
    EXPECT_EQ(scan->Now(), MatchScan::State::Done);
    const std::vector<Long> expected = MatchOffsets(data, pattern);
    ASSERT_GT(expected.size(), 300u);
    EXPECT_EQ(Listed(scan->Matches()), expected);
    EXPECT_EQ(scan->Matches().Count(), static_cast<Long>(expected.size()));
    scan.reset();
    EXPECT_EQ(ends.load(), 1) << "told once, as it ended";

    // Every byte matches: the first million are listed, and every one counted.
    const std::string zeros = dir.Sparse("zeros.bin", std::int64_t{24} << 20);
    MatchScan all(zeros, std::make_shared<PatternMatcher>(Bytes{0x00}, true, true));
    AwaitEnd(all);
    EXPECT_EQ(all.Now(), MatchScan::State::Done);
    EXPECT_EQ(all.Matches().Count(), Long{24} << 20);
    ASSERT_EQ(all.Matches().Listed(), MatchList::Capacity);
    for (std::size_t i : {std::size_t{0}, std::size_t{1} << 19, MatchList::Capacity - 1})
        EXPECT_EQ(all.Matches().At(i), static_cast<Long>(i));
}
