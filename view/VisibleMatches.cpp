#include "view/VisibleMatches.h"

#include <algorithm>

VisibleMatches::VisibleMatches(const MatchFinder& finder, const std::uint8_t* bytes,
                               std::size_t count, Long at, Long first, Long end)
    : M(finder.Length()), Base(at), First(static_cast<int>(first - at)),
      End(static_cast<int>(end - at)) {
    const auto n = static_cast<int>(count);
    if (M < 1 || n < M)
        return;
    // Written by the finder before it is read: no need to clear it first.
    Starts = std::make_unique_for_overwrite<int[]>(static_cast<std::size_t>(n - M + 1));
    Found = finder.FindAll(bytes, n, Starts.get());
}

// A screen can be full of matches: the loop works on locals, one pass over them all.
int VisibleMatches::LineSpans(const LineFormat& format, Long at, int count, CellSpan* spans) {
    CellSpan* out = spans;
    const auto lineFrom = static_cast<int>(at - Base);
    const int lineEnd = lineFrom + count;
    const int hex = format.HexColumn(0);
    const int chars = format.CharColumn(0);
    const int* starts = Starts.get();
    const int found = Found, m = M, first = First, end = End;
    int from = From, to = To, taken = Taken;
    for (;;) {
        // The next run: matches that overlap or touch, cut to the painted bytes.
        for (; taken < found; ++taken) {
            const int s = starts[taken];
            const int f = std::max(s, first);
            const int t = std::min(s + m, end);
            if (from < to && f > to)
                break;
            if (f >= t)
                continue;
            if (from == to)
                from = f;
            to = std::max(to, t);
        }
        if (from == to || from >= lineEnd)
            break;
        const int k1 = std::max(from, lineFrom) - lineFrom;
        const int k2 = std::min(to, lineEnd) - lineFrom;
        *out++ = {hex + 3 * k1, 3 * (k2 - k1), Colours::Match};
        *out++ = {chars + k1, k2 - k1, Colours::Match};
        if (to > lineEnd)
            break; // it goes on on the next line
        from = to = 0;
    }
    From = from;
    To = to;
    Taken = taken;
    return static_cast<int>(out - spans);
}
