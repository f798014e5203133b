#include "search/ProbeSkip.h"

#include <bit>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

bool SkipOn = true;

#if defined(__x86_64__)
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// How a probe's bytes are told apart in the fewest operations: one byte (compare), two
// bytes one bit apart, as the cases of a letter are (set the bit, compare), or any two
// (two compares).
enum Kind { OneByte, OneBit, TwoBytes };

Kind KindOf(std::uint8_t a, std::uint8_t b) {
    if (a == b)
        return OneByte;
    return std::popcount(static_cast<unsigned>(a ^ b)) == 1 ? OneBit : TwoBytes;
}

template <Kind K> struct WideProbe {
    const std::uint8_t* At;
    __m256i X, Y;

    __attribute__((target("avx2")))
    WideProbe(int at, std::uint8_t a, std::uint8_t b, const std::uint8_t* block)
        : At(block + at), X(_mm256_set1_epi8(static_cast<char>(K == OneBit ? a ^ b : a))),
          Y(_mm256_set1_epi8(static_cast<char>(K == OneBit ? a | b : b))) {}
    // Byte i: window base + i holds one of the probe's bytes.
    __attribute__((target("avx2"))) __m256i Hits(int base) const {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(At + base));
        if constexpr (K == OneByte)
            return _mm256_cmpeq_epi8(v, X);
        else if constexpr (K == OneBit)
            return _mm256_cmpeq_epi8(_mm256_or_si256(v, X), Y);
        else
            return _mm256_or_si256(_mm256_cmpeq_epi8(v, X), _mm256_cmpeq_epi8(v, Y));
    }
};

template <Kind K0, Kind K1> struct Wide {
    WideProbe<K0> P0;
    WideProbe<K1> P1;

    __attribute__((target("avx2"))) Wide(const ProbePair& p, const std::uint8_t* block)
        : P0(p.At0, p.A0, p.B0, block), P1(p.At1, p.A1, p.B1, block) {}
    __attribute__((target("avx2"))) __m256i Both(int base) const {
        return _mm256_and_si256(P0.Hits(base), P1.Hits(base));
    }
    // Whether any of the 64 or 128 windows from base holds both.
    __attribute__((target("avx2"))) bool Any64(int base) const {
        const __m256i any = _mm256_or_si256(Both(base), Both(base + 32));
        return !_mm256_testz_si256(any, any);
    }
    __attribute__((target("avx2"))) bool Any128(int base) const {
        const __m256i any = _mm256_or_si256(_mm256_or_si256(Both(base), Both(base + 32)),
                                            _mm256_or_si256(Both(base + 64), Both(base + 96)));
        return !_mm256_testz_si256(any, any);
    }
};

template <Kind K0, Kind K1>
__attribute__((target("avx2"))) int WideForward(const ProbePair& pair, const std::uint8_t* block,
                                                int w, int last) {
    const Wide<K0, K1> wide(pair, block);
    for (; w + 127 <= last; w += 128)
        if (wide.Any128(w))
            return wide.Any64(w) ? w : w + 64;
    for (; w + 63 <= last; w += 64)
        if (wide.Any64(w))
            return w;
    return w;
}

template <Kind K0, Kind K1>
__attribute__((target("avx2"))) int WideBackward(const ProbePair& pair, const std::uint8_t* block,
                                                 int w, int) {
    const Wide<K0, K1> wide(pair, block);
    for (; w >= 127; w -= 128)
        if (wide.Any128(w - 127))
            return wide.Any64(w - 63) ? w : w - 64;
    for (; w >= 63; w -= 64)
        if (wide.Any64(w - 63))
            return w;
    return w;
}

using Skip = int (*)(const ProbePair&, const std::uint8_t*, int, int);

constexpr Skip ForwardSkips[3][3] = {
    {WideForward<OneByte, OneByte>, WideForward<OneByte, OneBit>, WideForward<OneByte, TwoBytes>},
    {WideForward<OneBit, OneByte>, WideForward<OneBit, OneBit>, WideForward<OneBit, TwoBytes>},
    {WideForward<TwoBytes, OneByte>, WideForward<TwoBytes, OneBit>,
     WideForward<TwoBytes, TwoBytes>},
};
constexpr Skip BackwardSkips[3][3] = {
    {WideBackward<OneByte, OneByte>, WideBackward<OneByte, OneBit>,
     WideBackward<OneByte, TwoBytes>},
    {WideBackward<OneBit, OneByte>, WideBackward<OneBit, OneBit>, WideBackward<OneBit, TwoBytes>},
    {WideBackward<TwoBytes, OneByte>, WideBackward<TwoBytes, OneBit>,
     WideBackward<TwoBytes, TwoBytes>},
};

int Run(const Skip (&skips)[3][3], const ProbePair& pair, const std::uint8_t* block, int w,
        int last) {
    return skips[KindOf(pair.A0, pair.B0)][KindOf(pair.A1, pair.B1)](pair, block, w, last);
}
#endif

} // namespace

bool ProbeSkipActive() {
#if defined(__x86_64__)
    return SkipOn && HasAvx2();
#else
    return false;
#endif
}

void SetProbeSkip(bool on) {
    SkipOn = on;
}

int SkipForward(ProbePair pair, const std::uint8_t* block, int w, int last) {
#if defined(__x86_64__)
    if (ProbeSkipActive())
        return Run(ForwardSkips, pair, block, w, last);
#endif
    (void)pair, (void)block, (void)last;
    return w;
}

int SkipBackward(ProbePair pair, const std::uint8_t* block, int w) {
#if defined(__x86_64__)
    if (ProbeSkipActive())
        return Run(BackwardSkips, pair, block, w, 0);
#endif
    (void)pair, (void)block;
    return w;
}
