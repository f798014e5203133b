#include "compare/ResyncReference.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Mask = std::uint64_t;
constexpr int MaskBits = 64;

#if defined(__SSE2__)
unsigned EqualBits16(const std::uint8_t* x, const std::uint8_t* y) {
    const __m128i vx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x));
    const __m128i vy = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(vx, vy)));
}
#endif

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

struct Blocks {
    const std::uint8_t* A;
    int a;
    const std::uint8_t* B;
    int b;
    int R;
    int IMax;
    int JMax;
};

// Offers the start of every run of agreeing pairs on the diagonal that begins at (i0, j0).
// Only a run's first pair can win: the pair before any other one agrees at least as long
// and has a smaller i + j. The diagonal is read 64 pairs at a time as a bit mask.
void ScanDiagonal(const Blocks& k, int i0, int j0, Best& best) {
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

// A changed byte or two, the commonest difference, leaves the blocks agreeing for all R
// bytes from one of the pairs nearest the start. No agreement is longer than R, and the
// pairs are taken in the order of the choice rule up to (1, 1): the first of them that
// agrees for R bytes wins against every pair, and no diagonal needs scanning.
bool NearbyFullAgreement(const Blocks& k, ResyncPoint& point) {
    static constexpr ResyncPoint Nearest[] = {{0, 0}, {0, 1}, {1, 0}, {0, 2}, {1, 1}};
    for (const ResyncPoint& p : Nearest) {
        if (p.I > k.IMax || p.J > k.JMax || std::min(k.a - p.I, k.b - p.J) < k.R)
            continue;
        if (EqualRun(k.A + p.I, k.B + p.J, k.R) == k.R) {
            point = p;
            return true;
        }
    }
    return false;
}

} // namespace

ResyncPoint FindResyncPairByPair(const std::uint8_t* A, int a, const std::uint8_t* B, int b, int R) {
    const Blocks k{A, a, B, b, R, std::min(a - 1, R), std::min(b - 1, R)};
    ResyncPoint nearby;
    if (NearbyFullAgreement(k, nearby))
        return nearby;
    Best best;
    for (int d = -k.IMax; d <= k.JMax; ++d)
        ScanDiagonal(k, d < 0 ? -d : 0, d < 0 ? 0 : d, best);
    return {best.I, best.J};
}
