#include "search/MatchScan.h"

#include "search/PatternMatcher.h"
#include "tests/ScanOracle.h"
#include "tests/TempDir.h"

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
