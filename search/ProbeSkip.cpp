#include "search/ProbeSkip.h"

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
enum class Kind { OneByte, OneBit, TwoBytes };

Kind KindOf(std::uint8_t a, std::uint8_t b) {
    if (a == b)
        return Kind::OneByte;
    // One bit apart; std::popcount would be a library call on every skip.
    const unsigned differ = static_cast<unsigned>(a ^ b);
    return (differ & (differ - 1)) == 0 ? Kind::OneBit : Kind::TwoBytes;
}

template <Kind K> struct WideProbe {
    const std::uint8_t* At;
    __m256i X, Y;

    __attribute__((target("avx2")))
    WideProbe(int at, std::uint8_t a, std::uint8_t b, const std::uint8_t* block)
        : At(block + at), X(_mm256_set1_epi8(static_cast<char>(K == Kind::OneBit ? a ^ b : a))),
          Y(_mm256_set1_epi8(static_cast<char>(K == Kind::OneBit ? a | b : b))) {}
    // Byte i: window base + i holds one of the probe's bytes.
    __attribute__((target("avx2"))) __m256i Hits(int base) const {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(At + base));
        if constexpr (K == Kind::OneByte)
            return _mm256_cmpeq_epi8(v, X);
        else if constexpr (K == Kind::OneBit)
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
    template <int Windows> __attribute__((target("avx2"))) bool Any(int base) const {
        __m256i any = Both(base);
#pragma GCC unroll 4
        for (int at = base + 32; at < base + Windows; at += 32)
            any = _mm256_or_si256(any, Both(at));
        return !_mm256_testz_si256(any, any);
    }
};

// The steps of 128 windows, then of 64, until one may hold a candidate: wide.Any<64> and
// wide.Any<128> tell.
template <class Test>
__attribute__((target("avx2"))) int StepForward(const Test& wide, int w, int last) {
    for (; w + 127 <= last; w += 128)
        if (wide.template Any<128>(w))
            return wide.template Any<64>(w) ? w : w + 64;
    for (; w + 63 <= last; w += 64)
        if (wide.template Any<64>(w))
            return w;
    return w;
}

template <class Test> __attribute__((target("avx2"))) int StepBackward(const Test& wide, int w) {
    for (; w >= 127; w -= 128)
        if (wide.template Any<128>(w - 127))
            return wide.template Any<64>(w - 63) ? w : w - 64;
    for (; w >= 63; w -= 64)
        if (wide.template Any<64>(w - 63))
            return w;
    return w;
}

template <Kind K0, Kind K1>
__attribute__((target("avx2"))) int WideForward(const ProbePair& pair, const std::uint8_t* block,
                                                int w, int last) {
    return StepForward(Wide<K0, K1>(pair, block), w, last);
}

template <Kind K0, Kind K1>
__attribute__((target("avx2"))) int WideBackward(const ProbePair& pair, const std::uint8_t* block,
                                                 int w, int) {
    return StepBackward(Wide<K0, K1>(pair, block), w);
}

using Skip = int (*)(const ProbePair&, const std::uint8_t*, int, int);

constexpr Skip ForwardSkips[3][3] = {
    {WideForward<Kind::OneByte, Kind::OneByte>, WideForward<Kind::OneByte, Kind::OneBit>,
     WideForward<Kind::OneByte, Kind::TwoBytes>},
    {WideForward<Kind::OneBit, Kind::OneByte>, WideForward<Kind::OneBit, Kind::OneBit>,
     WideForward<Kind::OneBit, Kind::TwoBytes>},
    {WideForward<Kind::TwoBytes, Kind::OneByte>, WideForward<Kind::TwoBytes, Kind::OneBit>,
     WideForward<Kind::TwoBytes, Kind::TwoBytes>},
};
constexpr Skip BackwardSkips[3][3] = {
    {WideBackward<Kind::OneByte, Kind::OneByte>, WideBackward<Kind::OneByte, Kind::OneBit>,
     WideBackward<Kind::OneByte, Kind::TwoBytes>},
    {WideBackward<Kind::OneBit, Kind::OneByte>, WideBackward<Kind::OneBit, Kind::OneBit>,
     WideBackward<Kind::OneBit, Kind::TwoBytes>},
    {WideBackward<Kind::TwoBytes, Kind::OneByte>, WideBackward<Kind::TwoBytes, Kind::OneBit>,
     WideBackward<Kind::TwoBytes, Kind::TwoBytes>},
};

int Run(const Skip (&skips)[3][3], const ProbePair& pair, const std::uint8_t* block, int w,
        int last) {
    const auto at = [](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::size_t>(KindOf(a, b));
    };
    return skips[at(pair.A0, pair.B0)][at(pair.A1, pair.B1)](pair, block, w, last);
}

// A run's groups are tested whole: a lane of g bytes is of the class when the lane, with
// the bits in which the class's two bytes differ set, equals the lane of that byte, one
// compare of 16-, 32- or 64-bit lanes. With the two bytes one bit apart (a letter's two
// cases) that is exactly the class; 0xFF and 0x9F also let 0xBF and 0xDF through, so the
// skip may stop where the scanner then finds nothing. One load per 32 bytes tests every
// group, where the first and last byte of every window take two, and a run of 0xFF or of a
// letter is far rarer in whole groups than at both ends of a window.
template <int G> struct Lanes;
template <> struct Lanes<2> {
    __attribute__((target("avx2"))) static __m256i Equal(__m256i a, __m256i b) {
        return _mm256_cmpeq_epi16(a, b);
    }
};
template <> struct Lanes<4> {
    __attribute__((target("avx2"))) static __m256i Equal(__m256i a, __m256i b) {
        return _mm256_cmpeq_epi32(a, b);
    }
};
template <> struct Lanes<8> {
    __attribute__((target("avx2"))) static __m256i Equal(__m256i a, __m256i b) {
        return _mm256_cmpeq_epi64(a, b);
    }
};

template <bool Masked, int G> struct WideRun {
    const std::uint8_t* Block;
    __m256i Mask, Class;

    __attribute__((target("avx2"))) WideRun(const RunGroup& run, const std::uint8_t* block)
        : Block(block), Mask(_mm256_set1_epi8(static_cast<char>(run.A ^ run.B))),
          Class(_mm256_set1_epi8(static_cast<char>(run.A | run.B))) {}
    __attribute__((target("avx2"))) __m256i Groups(int at) const {
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Block + at));
        if constexpr (Masked)
            v = _mm256_or_si256(v, Mask);
        return Lanes<G>::Equal(v, Class);
    }
    // Whether a group at base + jg, 0 <= j <= windows / g, is of the class. The last group
    // begins past the windows' own bytes; it is taken with the 32 bytes that end with it,
    // whose groups are all on the same grid.
    template <int Windows> __attribute__((target("avx2"))) bool Any(int base) const {
        __m256i any = Groups(base + Windows + G - 32);
#pragma GCC unroll 4
        for (int at = base; at < base + Windows; at += 32)
            any = _mm256_or_si256(any, Groups(at));
        return !_mm256_testz_si256(any, any);
    }
};

template <bool Masked, int G>
__attribute__((target("avx2"))) int RunForward(const RunGroup& run, const std::uint8_t* block,
                                               int w, int last) {
    return StepForward(WideRun<Masked, G>(run, block), w, last);
}

template <bool Masked, int G>
__attribute__((target("avx2"))) int RunBackward(const RunGroup& run, const std::uint8_t* block,
                                                int w, int) {
    return StepBackward(WideRun<Masked, G>(run, block), w);
}

using RunSkip = int (*)(const RunGroup&, const std::uint8_t*, int, int);

constexpr RunSkip ForwardRuns[2][3] = {
    {RunForward<false, 2>, RunForward<false, 4>, RunForward<false, 8>},
    {RunForward<true, 2>, RunForward<true, 4>, RunForward<true, 8>},
};
constexpr RunSkip BackwardRuns[2][3] = {
    {RunBackward<false, 2>, RunBackward<false, 4>, RunBackward<false, 8>},
    {RunBackward<true, 2>, RunBackward<true, 4>, RunBackward<true, 8>},
};

int RunOf(const RunSkip (&skips)[2][3], const RunGroup& run, const std::uint8_t* block, int w,
          int last) {
    return skips[run.A != run.B][run.G == 2 ? 0 : run.G == 4 ? 1 : 2](run, block, w, last);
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

int SkipRunForward(RunGroup run, const std::uint8_t* block, int w, int last) {
#if defined(__x86_64__)
    if (ProbeSkipActive())
        return RunOf(ForwardRuns, run, block, w, last);
#endif
    (void)run, (void)block, (void)last;
    return w;
}

int SkipRunBackward(RunGroup run, const std::uint8_t* block, int w) {
#if defined(__x86_64__)
    if (ProbeSkipActive())
        return RunOf(BackwardRuns, run, block, w, 0);
#endif
    (void)run, (void)block;
    return w;
}
