#include "view/VisibleMatches.h"

#include <string_view>

std::vector<ByteRun> MatchRuns(const MatchFinder& finder, const std::uint8_t* bytes,
                               std::size_t count, Long at, Long first, Long end) {
    std::vector<ByteRun> runs;
    const int m = finder.Length();
    const auto n = static_cast<int>(count);
    if (m < 1 || n < m)
        return runs;
    std::vector<int> starts(static_cast<std::size_t>(n - m + 1));
    const int found = finder.FindAll(bytes, n, starts.data());
    for (int i = 0; i < found; ++i) {
        const Long from = LongMax(at + starts[static_cast<std::size_t>(i)], first);
        const Long to = LongMin(at + starts[static_cast<std::size_t>(i)] + m, end);
        if (from >= to)
            continue;
        if (!runs.empty() && from <= runs.back().To)
            runs.back().To = LongMax(runs.back().To, to);
        else
            runs.push_back({from, to});
    }
    return runs;
}

void DrawMatches(Canvas& canvas, const LineFormat& format, const char* line, Long at, int count,
                 int y, int charWidth, const std::vector<ByteRun>& runs, std::size_t& next) {
    const Long lineEnd = at + count;
    bool drawn = false;
    while (next < runs.size() && runs[next].From < lineEnd) {
        const ByteRun& run = runs[next];
        const auto k1 = static_cast<int>(LongMax(run.From, at) - at);
        const auto k2 = static_cast<int>(LongMin(run.To, lineEnd) - at);
        if (!drawn)
            canvas.SetColours(Colours::Match);
        drawn = true;
        const auto n = static_cast<std::size_t>(k2 - k1);
        canvas.TextOut(format.HexColumn(k1) * charWidth, y,
                       std::string_view(line + format.HexColumn(k1), 3 * n));
        canvas.TextOut(format.CharColumn(k1) * charWidth, y,
                       std::string_view(line + format.CharColumn(k1), n));
        if (run.To > lineEnd)
            break; // it goes on on the next line
        ++next;
    }
    if (drawn)
        canvas.SetColours(Colours::Normal);
}
