#include "compare/DiffEngine.h"

#include "compare/SuffixArray.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)
unsigned EqualBits16(const std::uint8_t* x, const std::uint8_t* y) {
    const __m128i vx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x));
    const __m128i vy = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(vx, vy)));
}
#endif

// The blocks at a difference and the starts tried in each.
struct Blocks {
    const std::uint8_t* A;
    int a;
    const std::uint8_t* B;
    int b;
    int R;
    int IMax;
    int JMax;
};

// The nearest pair under the choice rule among the candidates offered: the smallest i + j,
// then the smallest i.
struct Nearest {
    ResyncPoint Point{1, 1};
    bool Found = false;
    void Offer(int i, int j) {
        if (!Found || i + j < Point.I + Point.J || (i + j == Point.I + Point.J && i < Point.I)) {
            Point = {i, j};
            Found = true;
        }
    }
};

// A changed byte or two, the commonest difference, leaves the blocks agreeing for all R
// bytes from one of the pairs nearest the start. No agreement is longer than R, and the
// pairs are taken in the order of the choice rule up to (1, 1): the first of them that
// agrees for R bytes wins against every pair.
bool NearbyFullAgreement(const Blocks& k, ResyncPoint& point) {
    static constexpr ResyncPoint Closest[] = {{0, 0}, {0, 1}, {1, 0}, {0, 2}, {1, 1}};
    for (const ResyncPoint& p : Closest) {
        if (p.I > k.IMax || p.J > k.JMax || std::min(k.a - p.I, k.b - p.J) < k.R)
            continue;
        if (EqualRun(k.A + p.I, k.B + p.J, k.R) == k.R) {
            point = p;
            return true;
        }
    }
    return false;
}

// Files that differ for good share few short runs of bytes. When no byte of A's starts occurs
// among B's, nothing agrees; when they share bytes but no pair of bytes in a row, the longest
// agreement is one byte, and the nearest pair is that of the nearest start of each byte
// value. Either is known after one pass over the starts; false when longer agreements exist.
bool ShortAgreements(const Blocks& k, ResyncPoint& point) {
    std::array<int, 256> firstA, firstB;
    firstA.fill(-1);
    firstB.fill(-1);
    for (int i = k.IMax; i >= 0; --i)
        firstA[k.A[i]] = i;
    for (int j = k.JMax; j >= 0; --j)
        firstB[k.B[j]] = j;
    if (k.R > 1) {
        std::bitset<65536> pairsOfA;
        for (int i = 0; i <= k.IMax && i + 1 < k.a; ++i)
            pairsOfA.set(k.A[i] << 8 | k.A[i + 1]);
        for (int j = 0; j <= k.JMax && j + 1 < k.b; ++j)
            if (pairsOfA.test(k.B[j] << 8 | k.B[j + 1]))
                return false;
    }
    Nearest nearest;
    for (int v = 0; v < 256; ++v)
        if (firstA[v] >= 0 && firstB[v] >= 0)
            nearest.Offer(firstA[v], firstB[v]);
    point = nearest.Point;
    return true;
}

// Every start of A and of B among the suffixes of A, a separator found nowhere else, and B,
// sorted: two starts agree for as long as the shortest shared length between them in that
// order, so the longest agreement is that of two neighbours among the starts, one of each
// block, and the pairs that agree for at least L bytes are those within one stretch of the
// order whose shared lengths are all L or more. In each such stretch the pair with the
// smallest i + j is that of its smallest i and its smallest j.
ResyncPoint LongestAgreement(const Blocks& k) {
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
    Nearest nearest;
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

} // namespace

int EqualRun(const std::uint8_t* x, const std::uint8_t* y, int n) {
    int p = 0;
#if defined(__SSE2__)
    for (; p + 32 <= n; p += 32) {
        const unsigned both =
            EqualBits16(x + p, y + p) | (EqualBits16(x + p + 16, y + p + 16) << 16);
        if (both != 0xFFFFFFFFu)
            return p + std::countr_one(both);
    }
#endif
    while (p < n && x[p] == y[p])
        ++p;
    return p;
}

BlockComparison CompareBlocks(const std::uint8_t* A, int a, const std::uint8_t* B, int b) {
    const int k = EqualRun(A, B, std::min(a, b));
    if (k == a && k == b)
        return {BlockOutcome::Equal, k};
    if (k == std::min(a, b))
        return {BlockOutcome::Ended, k};
    return {BlockOutcome::Differ, k};
}

ResyncPoint FindResync(const std::uint8_t* A, int a, const std::uint8_t* B, int b, int R) {
    const Blocks k{A, a, B, b, R, std::min(a - 1, R), std::min(b - 1, R)};
    ResyncPoint point;
    if (k.IMax < 0 || k.JMax < 0 || NearbyFullAgreement(k, point) || ShortAgreements(k, point))
        return point;
    return LongestAgreement(k);
}
