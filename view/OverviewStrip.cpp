#include "view/OverviewStrip.h"

#include <algorithm>

namespace {

// Offsets times rows can pass 63 bits for a file of exabytes.
using Wide = unsigned __int128;

void Mark(std::vector<std::uint8_t>& rows, const std::vector<OffsetRun>& runs, Long size,
          std::uint8_t kind) {
    const int count = static_cast<int>(rows.size());
    int markedTo = -1; // the last row marked: sorted runs often share it
    for (const OffsetRun& run : runs) {
        if (run.To <= run.From || run.From >= size)
            continue;
        const int first = std::max(StripRowOf(run.From, size, count), markedTo + 1);
        const int last = StripRowOf(std::min(run.To, size) - 1, size, count);
        for (int row = first; row <= last; ++row)
            rows[row] |= kind;
        markedTo = std::max(markedTo, last);
    }
}

} // namespace

int StripRowOf(Long offset, Long size, int rows) {
    if (size <= 0 || rows <= 0)
        return 0;
    const Long at = std::clamp<Long>(offset, 0, size - 1);
    return static_cast<int>(Wide(at) * Wide(rows) / Wide(size));
}

Long StripOffsetAt(int row, Long size, int rows) {
    if (size <= 0 || rows <= 0)
        return 0;
    const int r = std::clamp(row, 0, rows - 1);
    // The first offset whose row is r: ceil(r * size / rows).
    return static_cast<Long>((Wide(r) * Wide(size) + Wide(rows) - 1) / Wide(rows));
}

std::vector<std::uint8_t> StripRows(const StripMarks& marks, Long size, int rows) {
    std::vector<std::uint8_t> kinds(static_cast<std::size_t>(std::max(rows, 0)), 0);
    if (size <= 0 || rows <= 0)
        return kinds;
    Mark(kinds, marks.Matches, size, StripMatch);
    Mark(kinds, marks.Differences, size, StripDifference);
    Mark(kinds, marks.Changes, size, StripChange);
    return kinds;
}

OffsetRun StripViewRows(Long from, Long to, Long size, int rows) {
    const int first = StripRowOf(from, size, rows);
    const int last = to > from ? StripRowOf(to - 1, size, rows) : first;
    return {first, std::max(first, last)};
}
