#pragma once
// The overview strip beside a dump window's scroll bar: the whole file in a column of
// pixel rows, with where the matches of the last Find All, the differences of the last
// list and the bytes seen changing lie, and the part in view. It is drawn from these
// lists alone, never from the file, so a file of any size costs what its lists cost.

#include "core/Helpers.h"
#include "view/ChangeTracker.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// What the strip shows, as sorted runs of offsets per kind.
struct StripMarks {
    std::vector<OffsetRun> Matches;
    std::vector<OffsetRun> Differences;
    std::vector<OffsetRun> Changes;
};

// The kinds marked on one pixel row, as bits.
enum StripKind : std::uint8_t {
    StripMatch = 1,
    StripDifference = 2,
    StripChange = 4,
};

// The row, of rows, that holds offset of a file of size bytes; 0 for an empty file.
int StripRowOf(Long offset, Long size, int rows);
// The first offset that row holds.
Long StripOffsetAt(int row, Long size, int rows);
// The kinds on each of rows rows: a run marks every row it touches, however short.
std::vector<std::uint8_t> StripRows(const StripMarks& marks, Long size, int rows);
// Adds the sorted runs of one kind to such rows.
void MarkStripRows(std::vector<std::uint8_t>& rows, const std::vector<OffsetRun>& runs, Long size,
                   std::uint8_t kind);
// The most runs a record of changed bytes keeps. Merging the two nearest of more runs marks
// nothing new on a strip of fewer rows: one of so many gaps is shorter than a row there.
inline constexpr std::size_t StripMostRuns = 4096;

// Adds runs to a record of runs, kept sorted with runs that touch or overlap made one; past
// most runs, the nearest runs are merged (the gaps between them become part of the record)
// until most are left.
void RecordRuns(std::vector<OffsetRun>& record, std::vector<OffsetRun> added,
                std::size_t most = StripMostRuns);
// The rows the view of from .. to covers, first and last included; at least one row.
OffsetRun StripViewRows(Long from, Long to, Long size, int rows);
