/*
 * Checks the mapping between offsets and rows, the marking of rows by runs, and the record of runs
 * with its cap. Small cases are written out with their expected results. The large ones test
 * properties instead: a row's first offset maps back to that row, and a record that has been
 * capped marks the same rows as one with nothing merged away.
 */
#include "view/OverviewStrip.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

constexpr Long TiB = Long{1} << 40;

TEST(OverviewStrip, OffsetsMapToRowsAndBackAtEverySize) {
    struct Case {
        Long Size;
        int Rows;
    };
    // The cases cover a file shorter than its strip, one byte a row, sizes that don't divide
    // evenly, and 2^62 bytes, whose product with 1000 rows needs more than 64 bits.
    for (const Case c : {Case{1, 100}, Case{7, 3}, Case{100, 100}, Case{1000, 7},
                         Case{50 * (Long{1} << 30), 613}, Case{Long{1} << 62, 1000}}) {
        SCOPED_TRACE(c.Size);
        EXPECT_EQ(StripRowOf(0, c.Size, c.Rows), 0);
        // A shorter file can't reach the last row: a single byte on 100 rows lies on row 0.
        if (c.Size >= c.Rows) {
            EXPECT_EQ(StripRowOf(c.Size - 1, c.Size, c.Rows), c.Rows - 1);
        }
        EXPECT_LT(StripRowOf(c.Size - 1, c.Size, c.Rows), c.Rows);
        // A row's first offset lies in it, and the offset before it in an earlier row.
        for (int row = 0; row < c.Rows; ++row) {
            const Long first = StripOffsetAt(row, c.Size, c.Rows);
            // For 1 byte on 100 rows, row 1 gives ceil(1 / 100) = 1, already past the file.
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
    // {199, 201} holds bytes 199 and 200, so it marks rows 1 and 2.
    marks.Matches = {{0, 4}, {150, 154}, {199, 201}};
    // {420, 700} ends with byte 699, so it marks rows 4 to 6 and leaves row 7 alone.
    marks.Differences = {{150, 160}, {420, 700}};
    // The second run starts past the end of the file and must be dropped, not clamped onto the
    // last row.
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
    // A row holds about 1.0995 billion bytes, and the last run ends at 999,999,004, so all of them
    // fall on row 0.
    const std::vector<std::uint8_t> rows = StripRows(marks, TiB, 1000);
    EXPECT_EQ(rows[0], StripMatch);
    for (std::size_t r = 1; r < rows.size(); ++r)
        ASSERT_EQ(rows[r], 0) << r;
}

TEST(OverviewStrip, ARecordKeepsItsRunsSortedAndMergesThoseThatTouch) {
    struct Case {
        const char* What;
        std::vector<OffsetRun> Record, Added;
        std::size_t Most;
        std::vector<OffsetRun> Expected;
    };
    // In the case that closes two gaps, the five sorted runs are 99, 2, 96 and 1 apart; a cap of 3
    // closes the gaps of 1 and 2, giving {100, 104} and {200, 203}.
    const Case cases[] = {
        {"added out of order", {}, {{50, 60}, {10, 20}}, 8, {{10, 20}, {50, 60}}},
        {"touching runs", {{10, 20}}, {{20, 30}, {0, 10}}, 8, {{0, 30}}},
        {"overlapping runs", {{10, 20}, {40, 50}}, {{15, 45}}, 8, {{10, 50}}},
        {"a run inside another", {{10, 100}}, {{20, 30}}, 8, {{10, 100}}},
        {"empty runs add nothing", {{10, 20}}, {{5, 5}, {30, 30}}, 8, {{10, 20}}},
        {"full: the nearest merge", {{0, 1}, {10, 11}, {12, 13}}, {{30, 31}}, 3,
         {{0, 1}, {10, 13}, {30, 31}}},
        {"full: more than one gap closed", {{0, 1}, {100, 101}, {103, 104}}, {{200, 201}, {202, 203}},
         3, {{0, 1}, {100, 104}, {200, 203}}},
        {"a cap of one", {{0, 1}}, {{900, 901}}, 1, {{0, 901}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<OffsetRun> record = c.Record;
        RecordRuns(record, c.Added, c.Most);
        EXPECT_EQ(record, c.Expected);
    }
}

TEST(OverviewStrip, ACappedRecordMarksTheSameRowsOnAnyStripOfFewerRows) {
    // Changes seen paint after paint all over a 64 GiB file, far more separate runs than
    // the cap: the strip shows them as if every run were kept.
    constexpr Long Size = Long{64} << 30;
    // A fixed seed gives the same runs each time, so a failure can be repeated.
    std::mt19937_64 rng(5);
    std::vector<OffsetRun> all, capped;
    for (int paint = 0; paint < 500; ++paint) {
        std::vector<OffsetRun> seen;
        for (int k = 0; k < 60; ++k) {
            // Keeping the start below Size - 4096 leaves room for the longest run, 4096 bytes.
            const Long at = static_cast<Long>(rng() % static_cast<std::uint64_t>(Size - 4096));
            seen.push_back({at, at + 1 + static_cast<Long>(rng() % 4096)});
        }
        all.insert(all.end(), seen.begin(), seen.end());
        // 500 paints of 60 runs make 30,000, so the cap of 4096 is passed many times over.
        RecordRuns(capped, seen);
        ASSERT_LE(capped.size(), StripMostRuns);
    }
    for (std::size_t k = 1; k < capped.size(); ++k)
        ASSERT_LT(capped[k - 1].To, capped[k].From) << "sorted, apart";
    StripMarks every, kept;
    // With a cap as large as the list, no gap is ever closed: this is the reference.
    RecordRuns(every.Changes, all, all.size());
    kept.Changes = capped;
    // All are below the cap. At 4000 rows a row is about 17.2 MB, while a closed gap is at most 64
    // GiB / 4096, about 16.8 MB, so it can't contain a whole unmarked row.
    for (const int rows : {1, 100, 1080, 2160, 4000}) {
        SCOPED_TRACE(rows);
        EXPECT_EQ(StripRows(kept, Size, rows), StripRows(every, Size, rows));
    }
}

TEST(OverviewStrip, TheViewCoversTheRowsOfItsFirstAndLastByte) {
    // To is exclusive: the last byte in view is 99, still on row 0, though offset 100 starts row
    // 1.
    EXPECT_EQ(StripViewRows(0, 100, 1000, 10), (OffsetRun{0, 0}));
    EXPECT_EQ(StripViewRows(150, 420, 1000, 10), (OffsetRun{1, 4}));
    EXPECT_EQ(StripViewRows(0, 5000, 1000, 10), (OffsetRun{0, 9})) << "a view past the end";
    EXPECT_EQ(StripViewRows(0, 16, TiB, 500), (OffsetRun{0, 0})) << "a sliver is one row";
}

} // namespace
