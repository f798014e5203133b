#include "search/PatternScanner.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Candidates are the windows whose two rarest pattern bytes are in place. Only the rarest
// is looked for in the fast loop, 64 windows at a time, the way memchr looks for a byte;
// where it occurs the second one is tested for the same 64 windows, and only where both
// agree is the whole window compared. How rare a byte is comes from a fixed table, so the
// cost falls with the rarity of the pattern's bytes rather than with its first and last
// byte. The results are exactly those of comparing every window.

namespace {

// How often each byte value occurs, in 65,536ths, in the executables and libraries of a
// Debian system (three quarters) and in its documentation and headers (one quarter).
constexpr std::uint16_t ByteFrequency[256] = {
    13290, 917, 473, 352,  475, 355, 247, 170, 489,  195, 514, 129,  135, 112, 427,  828, 389, 102,
    97,    71,  94,  98,   56,  59,  219, 53,  50,   64,  80,  48,   55,  205, 2738, 73,  134, 115,
    712,   95,  64,  61,   355, 252, 216, 50,  214,  193, 224, 309,  361, 332, 154,  93,  115, 122,
    78,    64,  174, 192,  120, 148, 204, 142, 166,  47,  226, 657,  254, 278, 487,  490, 151, 166,
    1821,  501, 57,  95,   632, 223, 252, 219, 314,  58,  226, 413,  329, 165, 111,  78,  139, 65,
    60,    87,  106, 102,  57,  872, 116, 831, 260,  611, 556, 1436, 575, 249, 366,  881, 63,  186,
    626,   331, 874, 807,  519, 54,  804, 917, 1279, 469, 192, 129,  187, 206, 61,   71,  109, 90,
    58,    59,  203, 71,   39,  371, 307, 302, 63,   41,  80,  955,  31,  711, 72,   405, 50,  45,
    119,   29,  29,  29,   55,  37,  25,  26,  52,   27,  24,  23,   39,  26,  23,   32,  72,  33,
    26,    28,  34,  26,   23,  23,  54,  24,  41,   26,  39,  24,   23,  31,  65,   30,  24,  27,
    46,    31,  66,  44,   82,  48,  66,  35,  61,   41,  76,  58,   295, 154, 80,   139, 106, 101,
    96,    184, 77,  69,   41,  30,  43,  37,  40,   33,  95,  48,   74,  40,  37,   37,  43,  34,
    101,   40,  39,  52,   39,  50,  50,  89,  111,  54,  57,  41,   61,  44,  50,   62,  459, 188,
    53,    104, 71,  59,   63,  97,  115, 44,  74,   75,  43,  60,   105, 78,  138,  67,  79,  83,
    115,   137, 243, 1614,
};

struct ExactWindow {
    const std::uint8_t* Pattern;
    int M;
    bool operator()(const std::uint8_t* window) const {
        return std::memcmp(window, Pattern, static_cast<std::size_t>(M)) == 0;
    }
};

struct FoldedWindow {
    const std::uint8_t* Pattern;
    int M;
    const FoldTable* Fold;
    bool operator()(const std::uint8_t* window) const {
        for (int k = 0; k < M; ++k)
            if (Fold->Map[window[k]] != Pattern[k])
                return false;
        return true;
    }
};

// The bytes that may stand at one pattern position. Either: there are two of them.
template <bool Either> struct ByteTest {
    std::uint8_t A, B;
    bool operator()(std::uint8_t x) const { return x == A || (Either && x == B); }
#if defined(__SSE2__)
    // 0xFF in every lane of the 16 bytes at `at` that may stand there.
    struct Lanes {
        __m128i A, B;
        __m128i operator()(const std::uint8_t* at) const {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i hit = _mm_cmpeq_epi8(v, A);
            if constexpr (Either)
                return _mm_or_si128(hit, _mm_cmpeq_epi8(v, B));
            return hit;
        }
    };
    Lanes Vector() const {
        return {_mm_set1_epi8(static_cast<char>(A)), _mm_set1_epi8(static_cast<char>(B))};
    }
#endif
};

// The probes of one scan: the rarest byte at offset Rare of a window and, with Two, the
// next rarest at offset Next.
template <bool Either, bool Two> struct Probes {
    int Rare, Next;
    ByteTest<Either> RareTest, NextTest;
    bool Candidate(const std::uint8_t* window) const {
        return RareTest(window[Rare]) && (!Two || NextTest(window[Next]));
    }
};

#if defined(__SSE2__)
unsigned Bits(__m128i v) {
    return static_cast<unsigned>(_mm_movemask_epi8(v));
}

// Bit k set: window base + k is a candidate, for the 64 windows from base. Reads the
// bytes of those windows only.
template <bool Either, bool Two> struct Sieve {
    const std::uint8_t* Rare;
    const std::uint8_t* Next;
    typename ByteTest<Either>::Lanes RareLanes, NextLanes;

    std::uint64_t Block64(int base) const {
        const __m128i h0 = RareLanes(Rare + base), h1 = RareLanes(Rare + base + 16),
                      h2 = RareLanes(Rare + base + 32), h3 = RareLanes(Rare + base + 48);
        if (Bits(_mm_or_si128(_mm_or_si128(h0, h1), _mm_or_si128(h2, h3))) == 0)
            return 0;
        std::uint64_t mask = Bits(h0) | std::uint64_t{Bits(h1)} << 16 |
                             std::uint64_t{Bits(h2)} << 32 | std::uint64_t{Bits(h3)} << 48;
        if constexpr (Two)
            mask &= Bits(NextLanes(Next + base)) |
                    std::uint64_t{Bits(NextLanes(Next + base + 16))} << 16 |
                    std::uint64_t{Bits(NextLanes(Next + base + 32))} << 32 |
                    std::uint64_t{Bits(NextLanes(Next + base + 48))} << 48;
        return mask;
    }
    unsigned Block16(int base) const {
        __m128i hit = RareLanes(Rare + base);
        if constexpr (Two)
            hit = _mm_and_si128(hit, NextLanes(Next + base));
        return Bits(hit);
    }
};

template <bool Either, bool Two>
Sieve<Either, Two> MakeSieve(const Probes<Either, Two>& p, const std::uint8_t* block) {
    return {block + p.Rare, block + p.Next, p.RareTest.Vector(), p.NextTest.Vector()};
}
#endif

template <bool Either, bool Two, class Window>
int ForwardScan(const Probes<Either, Two>& p, const Window& equal, const std::uint8_t* block, int n,
                int m) {
    const int last = n - m; // the highest window start
    int w = 0;
#if defined(__SSE2__)
    const auto sieve = MakeSieve(p, block);
    for (; w + 63 <= last; w += 64)
        for (std::uint64_t mask = sieve.Block64(w); mask != 0; mask &= mask - 1) {
            const int at = w + std::countr_zero(mask);
            if (equal(block + at))
                return at;
        }
    for (; w + 15 <= last; w += 16)
        for (unsigned mask = sieve.Block16(w); mask != 0; mask &= mask - 1) {
            const int at = w + std::countr_zero(mask);
            if (equal(block + at))
                return at;
        }
#endif
    for (; w <= last; ++w)
        if (p.Candidate(block + w) && equal(block + w))
            return w;
    return -1;
}

template <bool Either, bool Two, class Window>
int BackwardScan(const Probes<Either, Two>& p, const Window& equal, const std::uint8_t* block,
                 int n, int m) {
    int w = n - m; // the highest window start not yet tested
#if defined(__SSE2__)
    const auto sieve = MakeSieve(p, block);
    for (; w >= 63; w -= 64) {
        const int base = w - 63;
        for (std::uint64_t mask = sieve.Block64(base); mask != 0;) {
            const int high = std::bit_width(mask) - 1;
            if (equal(block + base + high))
                return base + high;
            mask &= ~(std::uint64_t{1} << high);
        }
    }
    for (; w >= 15; w -= 16) {
        const int base = w - 15;
        for (unsigned mask = sieve.Block16(base); mask != 0;) {
            const int high = std::bit_width(mask) - 1;
            if (equal(block + base + high))
                return base + high;
            mask &= ~(1u << high);
        }
    }
#endif
    for (; w >= 0; --w)
        if (p.Candidate(block + w) && equal(block + w))
            return w;
    return -1;
}

template <class Window>
int EveryWindow(const Window& equal, const std::uint8_t* block, int n, int m, bool forward) {
    for (int w = forward ? 0 : n - m; w >= 0 && w <= n - m; w += forward ? 1 : -1)
        if (equal(block + w))
            return w;
    return -1;
}

// Picks the scan for one and two probes, one and two bytes a probe.
template <class Window, class P>
int Scan(bool forward, bool either, bool two, const P& rare, const P& next, const Window& equal,
         const std::uint8_t* block, int n, int m) {
    const auto run = [&](auto probes) {
        return forward ? ForwardScan(probes, equal, block, n, m)
                       : BackwardScan(probes, equal, block, n, m);
    };
    const auto test = [](const P& q, auto tag) {
        return ByteTest<decltype(tag)::value>{q.A, q.B};
    };
    if (either) {
        const auto r = test(rare, std::true_type{}), x = test(next, std::true_type{});
        return two ? run(Probes<true, true>{rare.At, next.At, r, x})
                   : run(Probes<true, false>{rare.At, next.At, r, x});
    }
    const auto r = test(rare, std::false_type{}), x = test(next, std::false_type{});
    return two ? run(Probes<false, true>{rare.At, next.At, r, x})
               : run(Probes<false, false>{rare.At, next.At, r, x});
}

int Rarity(std::uint8_t a, std::uint8_t b) {
    return ByteFrequency[a] + (a != b ? ByteFrequency[b] : 0);
}

} // namespace

PatternScanner::PatternScanner(const std::uint8_t* pattern, int m, const FoldTable* fold)
    : M(m > 0 && m <= MaxPatternLength ? m : 0), Fold(fold) {
    if (M == 0)
        return;
    std::memcpy(Bytes.data(), pattern, static_cast<std::size_t>(M));
    // The block bytes that may stand at each position: the byte itself, or every byte that
    // folds to it.
    std::array<std::uint8_t, 256> preimages{}, second{};
    std::array<int, 256> count{};
    for (int x = 0; Fold && x < 256; ++x) {
        const std::uint8_t image = Fold->Map[static_cast<std::size_t>(x)];
        (count[image]++ == 0 ? preimages[image] : second[image]) = static_cast<std::uint8_t>(x);
    }
    std::array<Probe, MaxPatternLength> probes{};
    Probed = true;
    for (int k = 0; k < M; ++k) {
        const std::uint8_t c = Bytes[static_cast<std::size_t>(k)];
        Probe& p = probes[static_cast<std::size_t>(k)];
        p = {k, c, c};
        if (Fold && count[c] >= 1)
            p.A = p.B = preimages[c];
        if (Fold && count[c] >= 2)
            p.B = second[c];
        Probed = Probed && count[c] <= 2;
    }
    const auto rarity = [](const Probe& p) {
        return Rarity(p.A, p.B);
    };
    First = probes[0];
    for (int k = 1; k < M; ++k)
        if (rarity(probes[static_cast<std::size_t>(k)]) < rarity(First))
            First = probes[static_cast<std::size_t>(k)];
    // The next rarest elsewhere; among equals the one farthest away, which is least likely
    // to repeat what the first one says (a run of one byte value).
    Second = First;
    for (int k = 0; k < M; ++k) {
        const Probe& p = probes[static_cast<std::size_t>(k)];
        if (k == First.At)
            continue;
        const auto distance = [&](const Probe& q) {
            return q.At > First.At ? q.At - First.At : First.At - q.At;
        };
        if (Second.At == First.At || rarity(p) < rarity(Second) ||
            (rarity(p) == rarity(Second) && distance(p) > distance(Second)))
            Second = p;
    }
}

int PatternScanner::Forward(const std::uint8_t* block, int n) const {
    if (M == 0 || n < M)
        return -1;
    const bool either = First.A != First.B || Second.A != Second.B;
    if (Fold) {
        const FoldedWindow equal{Bytes.data(), M, Fold};
        if (!Probed)
            return EveryWindow(equal, block, n, M, true);
        return Scan(true, either, M > 1, First, Second, equal, block, n, M);
    }
    return Scan(true, false, M > 1, First, Second, ExactWindow{Bytes.data(), M}, block, n, M);
}

int PatternScanner::Backward(const std::uint8_t* block, int n) const {
    if (M == 0 || n < M)
        return -1;
    const bool either = First.A != First.B || Second.A != Second.B;
    if (Fold) {
        const FoldedWindow equal{Bytes.data(), M, Fold};
        if (!Probed)
            return EveryWindow(equal, block, n, M, false);
        return Scan(false, either, M > 1, First, Second, equal, block, n, M);
    }
    return Scan(false, false, M > 1, First, Second, ExactWindow{Bytes.data(), M}, block, n, M);
}
