/*
 * Maps a file's offsets to pixel rows and back, and keeps lists of offset runs short enough to map
 * cheaply. Runs are half-open, From included and To not. StripRows gives each kind of mark its bit
 * by passing the lists in turn to MarkStripRows, which relies on their being sorted; RecordRuns
 * produces such a list by sorting, joining and, past a cap, closing the smallest gaps.
 */
#include "view/OverviewStrip.h"

#include <algorithm>

namespace {

// Offsets times rows can pass 63 bits for a file of exabytes.
using Wide = unsigned __int128;

bool Earlier(const OffsetRun& a, const OffsetRun& b) {
    return a.From < b.From;
}

// Makes the runs that touch or overlap one, the sorted runs from start on.
void MergeTouching(std::vector<OffsetRun>& runs) {
    std::size_t kept = 0;
    for (const OffsetRun& r : runs) {
        // With To exclusive, <= also joins runs that merely touch: {10, 20} and {20, 30} become
        // {10, 30}. The larger To is kept because r may lie wholly inside the run before it.
        if (kept > 0 && r.From <= runs[kept - 1].To)
            runs[kept - 1].To = std::max(runs[kept - 1].To, r.To);
        else
            runs[kept++] = r;
    }
    runs.resize(kept);
}

// Merges each of the excess smallest gaps between neighbouring runs into the runs around it.
void MergeNearest(std::vector<OffsetRun>& runs, std::size_t excess) {
    // excess must lie in 1 .. runs.size() - 1, which RecordRuns ensures by keeping at least one
    // run.
    std::vector<std::size_t> gaps(runs.size() - 1); // gap k lies after run k
    for (std::size_t k = 0; k < gaps.size(); ++k)
        gaps[k] = k;
    const auto width = [&](std::size_t k) { return runs[k + 1].From - runs[k].To; };
    // A partial ordering is enough: the excess smallest gaps come first, in no particular order.
    std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(excess - 1), gaps.end(),
                     [&](std::size_t a, std::size_t b) { return width(a) < width(b); });
    std::vector<bool> closed(runs.size(), false);
    for (std::size_t i = 0; i < excess; ++i)
        closed[gaps[i]] = true;
    std::size_t kept = 0;
    // {0, 1}, {10, 11}, {12, 13}, {30, 31} with excess 1 have gaps of 9, 1 and 17; gap 1 is
    // closed, so the third run extends the second to {10, 13}.
    for (std::size_t k = 0; k < runs.size(); ++k) {
        if (k > 0 && closed[k - 1])
            runs[kept - 1].To = runs[k].To;
        else
            runs[kept++] = runs[k];
    }
    runs.resize(kept);
}

} // namespace

void RecordRuns(std::vector<OffsetRun>& record, std::vector<OffsetRun> added, std::size_t most) {
    std::erase_if(added, [](const OffsetRun& r) { return r.To <= r.From; });
    if (added.empty())
        return;
    std::sort(added.begin(), added.end(), Earlier);
    const auto middle = static_cast<std::ptrdiff_t>(record.size());
    record.insert(record.end(), added.begin(), added.end());
    // Both halves are sorted already, so they are merged rather than sorted again; this needs
    // record to come in sorted.
    std::inplace_merge(record.begin(), record.begin() + middle, record.end(), Earlier);
    MergeTouching(record);
    if (record.size() > std::max<std::size_t>(most, 1))
        MergeNearest(record, record.size() - std::max<std::size_t>(most, 1));
}

int StripRowOf(Long offset, Long size, int rows) {
    if (size <= 0 || rows <= 0)
        return 0;
    const Long at = std::clamp<Long>(offset, 0, size - 1);
    // at is at most size - 1, so the quotient stays below rows. For 7 bytes on 3 rows, offset 5
    // gives 15 / 7 = row 2.
    return static_cast<int>(Wide(at) * Wide(rows) / Wide(size));
}

Long StripOffsetAt(int row, Long size, int rows) {
    if (size <= 0 || rows <= 0)
        return 0;
    const int r = std::clamp(row, 0, rows - 1);
    // The first offset whose row is r: ceil(r * size / rows).
    return static_cast<Long>((Wide(r) * Wide(size) + Wide(rows) - 1) / Wide(rows));
}

void MarkStripRows(std::vector<std::uint8_t>& rows, const std::vector<OffsetRun>& runs, Long size,
                   std::uint8_t kind) {
    const int count = static_cast<int>(rows.size());
    int markedTo = -1; // the last row marked: sorted runs often share it
    for (const OffsetRun& run : runs) {
        if (run.To <= run.From || run.From >= size)
            continue;
        // Starting after markedTo means a row shared by many runs is marked once for all of them.
        const int first = std::max(StripRowOf(run.From, size, count), markedTo + 1);
        // To is exclusive, so the run's last byte decides its last row.
        const int last = StripRowOf(std::min(run.To, size) - 1, size, count);
        for (int row = first; row <= last; ++row)
            rows[row] |= kind;
        markedTo = std::max(markedTo, last);
    }
}

std::vector<std::uint8_t> StripRows(const StripMarks& marks, Long size, int rows) {
    std::vector<std::uint8_t> kinds(static_cast<std::size_t>(std::max(rows, 0)), 0);
    if (size <= 0 || rows <= 0)
        return kinds;
    MarkStripRows(kinds, marks.Matches, size, StripMatch);
    MarkStripRows(kinds, marks.Differences, size, StripDifference);
    MarkStripRows(kinds, marks.Changes, size, StripChange);
    return kinds;
}

OffsetRun StripViewRows(Long from, Long to, Long size, int rows) {
    const int first = StripRowOf(from, size, rows);
    const int last = to > from ? StripRowOf(to - 1, size, rows) : first;
    return {first, std::max(first, last)};
}
