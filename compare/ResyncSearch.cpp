#include "compare/ResyncSearch.h"

#include "compare/EqualBits.h"
#include "compare/SuffixArray.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace {

using Mask = std::uint64_t;
constexpr int MaskBits = 64;

// Bit p set when x[p] == y[p], for p below n (at most 64).
Mask EqualMask(const std::uint8_t* x, const std::uint8_t* y, int n) {
    Mask m = 0;
#if defined(__SSE2__)
    if (n == MaskBits) {
        for (int k = 0; k < MaskBits; k += 16)
            m |= static_cast<Mask>(EqualBits16(x + k, y + k)) << k;
        return m;
    }
#endif
    for (int p = 0; p < n; ++p)
        m |= static_cast<Mask>(x[p] == y[p]) << p;
    return m;
}

// Keeps bit p only where bits p .. p + k - 1 are all set; bits above 63 count as set,
// since a run that reaches the top of the mask may go on.
Mask RunsOfAtLeast(Mask m, int k) {
    for (int have = 1; have < k;) {
        const int step = std::min(have, k - have);
        m &= (m >> step) | ~(~Mask{0} >> step);
        have += step;
    }
    return m;
}

// The best pair so far under the choice rule: the longest agreement, then the smallest
// i + j, then the smallest i. That is the pair the row-by-row definition keeps, whatever
// order the pairs are offered in.
struct Best {
    int I = 1;
    int J = 1;
    int Run = 0;
    void Offer(int i, int j, int run) {
        const bool better =
            run > Run || (run == Run && run > 0 && (i + j < I + J || (i + j == I + J && i < I)));
        if (better) {
            I = i;
            J = j;
            Run = run;
        }
    }
};

// Offers the start of every run of agreeing pairs on the diagonal that begins at (i0, j0).
// Only a run's first pair can win: the pair before any other one agrees at least as long
// and has a smaller i + j. The diagonal is read 64 pairs at a time as a bit mask.
void ScanDiagonal(const ResyncBlocks& k, int i0, int j0, Best& best) {
    const int cells = std::min(k.IMax - i0, k.JMax - j0) + 1;
    // Up to here whole masks can be loaded without reading past either block.
    const int wholeMasks = std::min(k.a - i0, k.b - j0) - MaskBits + 1;
    Mask carry = 0; // whether the pair before the chunk agrees
    for (int t = 0; t < cells; t += MaskBits) {
        const int i = i0 + t, j = j0 + t;
        // Agreements further along are never longer than this, and their sums are larger.
        const int cap = std::min({k.a - i, k.b - j, k.R});
        if (cap < best.Run || (cap == best.Run && i + j > best.I + best.J))
            return;
        const int len = std::min(MaskBits, cells - t);
        const int known = t < wholeMasks ? MaskBits : std::min({MaskBits, k.a - i, k.b - j});
        const Mask m = EqualMask(k.A + i, k.B + j, known);
        const Mask inRange = len == MaskBits ? ~Mask{0} : (Mask{1} << len) - 1;
        Mask starts = m & ~((m << 1) | carry) & inRange;
        carry = (m >> (len - 1)) & 1;
        if (starts == 0)
            continue;
        if (best.Run > 1) {
            const Mask unknown = known == MaskBits ? 0 : ~((Mask{1} << known) - 1);
            starts &= RunsOfAtLeast(m | unknown, std::min(best.Run, MaskBits));
        }
        for (; starts != 0; starts &= starts - 1) {
            const int s = std::countr_zero(starts);
            const int ii = i + s, jj = j + s;
            const int runCap = std::min({k.a - ii, k.b - jj, k.R});
            const Mask rest = ~(m >> s);
            const int r = rest == 0 ? MaskBits - s : std::countr_zero(rest);
            const bool exact = s + r < known || r >= runCap;
            best.Offer(ii, jj, exact ? std::min(r, runCap) : EqualRun(k.A + ii, k.B + jj, runCap));
        }
    }
}

} // namespace

ResyncPoint ScanDiagonals(const ResyncBlocks& k) {
    Best best;
    for (int d = -k.IMax; d <= k.JMax; ++d)
        ScanDiagonal(k, d < 0 ? -d : 0, d < 0 ? 0 : d, best);
    return {best.I, best.J};
}

// Every start of A and of B among the suffixes of A, a separator found nowhere else, and B,
// sorted: two starts agree for as long as the shortest shared length between them in that
// order, so the longest agreement is that of two neighbours among the starts, one of each
// block, and the pairs that agree for at least L bytes are those within one stretch of the
// order whose shared lengths are all L or more. In each such stretch the pair with the
// smallest i + j is that of its smallest i and its smallest j.
ResyncPoint SearchSortedSuffixes(const ResyncBlocks& k) {
    // Bytes beyond the last start by R count in no agreement.
    const int a = std::min(k.a, k.IMax + k.R), b = std::min(k.b, k.JMax + k.R);
    constexpr int Separator = 256;
    // Kept from one difference to the next, to spare allocating and clearing them each time.
    thread_local std::vector<int> symbols;
    thread_local SuffixSorter sorter;
    symbols.assign(k.A, k.A + a);
    symbols.push_back(Separator);
    symbols.insert(symbols.end(), k.B, k.B + b);
    const SortedSuffixes& sorted = sorter.Sort(symbols, Separator + 1);
    // The block a suffix starts a pair in, if it does: 0 for A, 1 for B, -1 for none.
    const auto side = [&](int p) {
        return p <= k.IMax ? 0 : p > a && p - a - 1 <= k.JMax ? 1 : -1;
    };
    const int n = static_cast<int>(symbols.size());
    int longest = 0, last = -1, shared = 0;
    for (int r = 0; r < n; ++r) {
        shared = std::min(shared, sorted.Common[r]);
        const int s = side(sorted.Order[r]);
        if (s < 0)
            continue;
        if (last >= 0 && last != s)
            longest = std::max(longest, shared);
        last = s;
        shared = n;
    }
    const int L = std::min(longest, k.R);
    NearestPair nearest;
    if (L == 0)
        return nearest.Point;
    int minI = -1, minJ = -1;
    for (int r = 0; r <= n; ++r) {
        if (r == n || (r > 0 && sorted.Common[r] < L)) {
            if (minI >= 0 && minJ >= 0)
                nearest.Offer(minI, minJ);
            minI = minJ = -1;
            if (r == n)
                break;
        }
        const int p = sorted.Order[r];
        switch (side(p)) {
        case 0: minI = minI < 0 ? p : std::min(minI, p); break;
        case 1: minJ = minJ < 0 ? p - a - 1 : std::min(minJ, p - a - 1); break;
        default: break;
        }
    }
    return nearest.Point;
}

