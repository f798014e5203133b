#include "view/VisibleMatches.h"

#include <memory>

std::vector<ByteRun> MatchRuns(const MatchFinder& finder, const std::uint8_t* bytes,
                               std::size_t count, Long at, Long first, Long end) {
    std::vector<ByteRun> runs;
    const int m = finder.Length();
    const auto n = static_cast<int>(count);
    if (m < 1 || n < m)
        return runs;
    // Written by the finder before it is read: no need to clear it first.
    const auto starts = std::make_unique_for_overwrite<int[]>(static_cast<std::size_t>(n - m + 1));
    const int found = finder.FindAll(bytes, n, starts.get());
    runs.reserve(static_cast<std::size_t>(found));
    ByteRun run;
    for (int i = 0; i < found; ++i) {
        const Long from = LongMax(at + starts[static_cast<std::size_t>(i)], first);
        const Long to = LongMin(at + starts[static_cast<std::size_t>(i)] + m, end);
        if (from >= to)
            continue;
        if (from > run.To) {
            if (run.To > run.From)
                runs.push_back(run);
            run.From = from;
        }
        run.To = LongMax(run.To, to);
    }
    if (run.To > run.From)
        runs.push_back(run);
    return runs;
}

void MatchSpans(const LineFormat& format, Long at, int count, const std::vector<ByteRun>& runs,
                std::size_t& next, std::vector<CellSpan>& spans) {
    spans.clear();
    const Long lineEnd = at + count;
    const int hex = format.HexColumn(0);
    const int chars = format.CharColumn(0);
    std::size_t k = next;
    for (; k < runs.size() && runs[k].From < lineEnd; ++k) {
        const auto k1 = static_cast<int>(LongMax(runs[k].From, at) - at);
        const auto k2 = static_cast<int>(LongMin(runs[k].To, lineEnd) - at);
        spans.push_back({hex + 3 * k1, 3 * (k2 - k1), Colours::Match});
        spans.push_back({chars + k1, k2 - k1, Colours::Match});
        if (runs[k].To > lineEnd)
            break; // it goes on on the next line
    }
    next = k;
}
