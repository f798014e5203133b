#include "compare/DiffEngine.h"

#include "compare/ResyncSearch.h"

#include "compare/EqualBits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstring>

namespace {

// A changed byte or two, the commonest difference, leaves the blocks agreeing for all R
// bytes from one of the pairs nearest the start. No agreement is longer than R, and the
// pairs are taken in the order of the choice rule up to (1, 1): the first of them that
// agrees for R bytes wins against every pair.
bool NearbyFullAgreement(const ResyncBlocks& k, ResyncPoint& point) {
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
bool ShortAgreements(const ResyncBlocks& k, ResyncPoint& point) {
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
    NearestPair nearest;
    for (int v = 0; v < 256; ++v)
        if (firstA[v] >= 0 && firstB[v] >= 0)
            nearest.Offer(firstA[v], firstB[v]);
    point = nearest.Point;
    return true;
}

} // namespace

int EqualRun(const std::uint8_t* x, const std::uint8_t* y, int n) {
    // Agreeing stretches are the common case: the library's memcmp goes through them with the
    // widest vectors the processor has, and only a stretch that differs is looked through here
    // for its first difference.
    constexpr int Stretch = 2048;
    int p = 0;
    while (n - p >= Stretch && std::memcmp(x + p, y + p, Stretch) == 0)
        p += Stretch;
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
    const ResyncBlocks k{A, a, B, b, R, std::min(a - 1, R), std::min(b - 1, R)};
    ResyncPoint point;
    if (k.IMax < 0 || k.JMax < 0 || NearbyFullAgreement(k, point) || ShortAgreements(k, point))
        return point;
    // Measured on random bytes and on this machine's libraries: the diagonals are quicker up to
    // a range of about a thousand bytes, the sorted suffixes beyond it (twice as quick at
    // 2,000, fifty times at 65,535).
    constexpr int LargestScannedRange = 1024;
    return R <= LargestScannedRange ? ScanDiagonals(k) : SearchSortedSuffixes(k);
}
