#include "view/OverviewStrip.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr Long TiB = Long{1} << 40;

TEST(OverviewStrip, OffsetsMapToRowsAndBackAtEverySize) {
    struct Case {
        Long Size;
        int Rows;
    };
    for (const Case c : {Case{1, 100}, Case{7, 3}, Case{100, 100}, Case{1000, 7},
                         Case{50 * (Long{1} << 30), 613}, Case{Long{1} << 62, 1000}}) {
        SCOPED_TRACE(c.Size);
        EXPECT_EQ(StripRowOf(0, c.Size, c.Rows), 0);
        if (c.Size >= c.Rows) {
            EXPECT_EQ(StripRowOf(c.Size - 1, c.Size, c.Rows), c.Rows - 1);
        }
        EXPECT_LT(StripRowOf(c.Size - 1, c.Size, c.Rows), c.Rows);
        // A row's first offset lies in it, and the offset before it in an earlier row.
        for (int row = 0; row < c.Rows; ++row) {
            const Long first = StripOffsetAt(row, c.Size, c.Rows);
            if (first >= c.Size)
                continue; // a file shorter than the strip leaves rows empty
            EXPECT_EQ(StripRowOf(first, c.Size, c.Rows), row);
            if (first > 0) {
                EXPECT_LT(StripRowOf(first - 1, c.Size, c.Rows), row);
            }
        }
    }
    EXPECT_EQ(StripRowOf(5, 0, 100), 0) << "an empty file";
    EXPECT_EQ(StripRowOf(TiB * 2, TiB, 100), 99) << "past the end is the last row";
}

TEST(OverviewStrip, RunsMarkEveryRowTheyTouchEachInItsKind) {
    // 1,000 bytes on 10 rows: row r holds r * 100 .. r * 100 + 99.
    StripMarks marks;
    marks.Matches = {{0, 4}, {150, 154}, {199, 201}};
    marks.Differences = {{150, 160}, {420, 700}};
    marks.Changes = {{999, 1000}, {5000, 6000}};
    const std::vector<std::uint8_t> rows = StripRows(marks, 1000, 10);
    const std::vector<std::uint8_t> expected = {
        StripMatch, StripMatch | StripDifference, StripMatch, 0, StripDifference,
        StripDifference, StripDifference, 0, 0, StripChange};
    EXPECT_EQ(rows, expected);
}

TEST(OverviewStrip, AMillionMarksOfAHugeFileMergeIntoTheirRows) {
    StripMarks marks;
    for (Long k = 0; k < 1'000'000; ++k)
        marks.Matches.push_back({k * 1000, k * 1000 + 4}); // the first 1 GB of 1 TiB
    const std::vector<std::uint8_t> rows = StripRows(marks, TiB, 1000);
    EXPECT_EQ(rows[0], StripMatch);
    for (std::size_t r = 1; r < rows.size(); ++r)
        ASSERT_EQ(rows[r], 0) << r;
}

TEST(OverviewStrip, TheViewCoversTheRowsOfItsFirstAndLastByte) {
    EXPECT_EQ(StripViewRows(0, 100, 1000, 10), (OffsetRun{0, 0}));
    EXPECT_EQ(StripViewRows(150, 420, 1000, 10), (OffsetRun{1, 4}));
    EXPECT_EQ(StripViewRows(0, 5000, 1000, 10), (OffsetRun{0, 9})) << "a view past the end";
    EXPECT_EQ(StripViewRows(0, 16, TiB, 500), (OffsetRun{0, 0})) << "a sliver is one row";
}

} // namespace
