#include "search/PatternScanner.h"

#include "search/ProbeSkip.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Candidates are the windows whose rarest pattern bytes are all in place. Only the rarest
// is looked for in the fast loop, 64 windows at a time, the way memchr looks for a byte;
// where it occurs the next probes are tested for the same 64 windows, and only where all
// agree is the whole window compared. How rare a byte is comes from a fixed table, so the
// cost falls with the rarity of the pattern's bytes rather than with its first and last
// byte, and a pattern of common bytes (zeros in an executable) is sieved by up to four of
// them. The results are exactly those of comparing every window.

namespace {

using Probe = PatternScanner::Probe;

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

std::uint64_t Load8(const std::uint8_t* at) {
    std::uint64_t v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

std::uint32_t Load4(const std::uint8_t* at) {
    std::uint32_t v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// std::popcount is a library call on baseline x86-64, several times the cost of these few
// operations, and a count takes one for every 64 windows.
int BitCount(std::uint64_t x) {
#if defined(__POPCNT__)
    return std::popcount(x);
#else
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
#endif
}

// The whole window against the pattern, as two overlapping loads of the widest size that
// fits: cheaper than a call to memcmp where candidates are many (runs of zeros).
struct ExactWindow {
    const std::uint8_t* Pattern;
    int M;
    bool operator()(const std::uint8_t* window) const {
#if defined(__SSE2__)
        if (M >= 16) {
            const auto equal16 = [&](int at) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + at));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Pattern + at));
                return _mm_movemask_epi8(_mm_cmpeq_epi8(a, b)) == 0xFFFF;
            };
            return equal16(0) && equal16(M - 16);
        }
#endif
        if (M >= 8)
            return Load8(window) == Load8(Pattern) &&
                   Load8(window + M - 8) == Load8(Pattern + M - 8);
        if (M >= 4)
            return Load4(window) == Load4(Pattern) &&
                   Load4(window + M - 4) == Load4(Pattern + M - 4);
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

template <bool Either> bool Has(const Probe& p, const std::uint8_t* window) {
    const std::uint8_t x = window[p.At];
    return x == p.A || (Either && x == p.B);
}

// The wide skip over the steps of 64 windows where two probes do not both hold, or, for a
// run of two bytes or more, where no group of the run's class lies. It pays where such
// steps are many. Where candidates are dense (a one-byte pattern in text, zeros in a
// program) it would stop at once nearly every time, doing the narrow loop's test twice, so
// after a few such stops the block goes on with the narrow loop alone.
class Skipper {
public:
    Skipper(const Probe& first, const Probe& second, bool on)
        : Pair{first.At, second.At, first.A, first.B, second.A, second.B},
          Misses(on && ProbeSkipActive() ? 4 : 0) {}
    Skipper(const Probe& runClass, int group)
        : Run{runClass.A, runClass.B, group}, ByGroups(true), Misses(ProbeSkipActive() ? 4 : 0) {}
    int Forward(const std::uint8_t* block, int w, int last) {
        if (Misses == 0)
            return w;
        return Count(w, ByGroups ? SkipRunForward(Run, block, w, last)
                                 : SkipForward(Pair, block, w, last));
    }
    int Backward(const std::uint8_t* block, int w) {
        if (Misses == 0)
            return w;
        return Count(w, ByGroups ? SkipRunBackward(Run, block, w) : SkipBackward(Pair, block, w));
    }

private:
    int Count(int from, int to) {
        Misses -= to == from;
        return to;
    }
    ProbePair Pair;
    RunGroup Run;
    bool ByGroups = false;
    int Misses;
};

#if defined(__SSE2__)
unsigned Bits(__m128i v) {
    return static_cast<unsigned>(_mm_movemask_epi8(v));
}

// One probe over 16 or 64 windows at once: bit k is set when window base + k holds one of
// the probe's bytes at its position.
template <bool Either> struct Lane {
    const std::uint8_t* At;
    __m128i A, B;

    Lane() = default;
    Lane(const Probe& p, const std::uint8_t* block)
        : At(block + p.At), A(_mm_set1_epi8(static_cast<char>(p.A))),
          B(_mm_set1_epi8(static_cast<char>(p.B))) {}
    [[gnu::always_inline]] __m128i Hits(int base) const {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(At + base));
        const __m128i hit = _mm_cmpeq_epi8(v, A);
        if constexpr (Either)
            return _mm_or_si128(hit, _mm_cmpeq_epi8(v, B));
        return hit;
    }
    std::uint64_t Mask64(int base) const {
        return Bits(Hits(base)) | std::uint64_t{Bits(Hits(base + 16))} << 16 |
               std::uint64_t{Bits(Hits(base + 32))} << 32 |
               std::uint64_t{Bits(Hits(base + 48))} << 48;
    }
};

// The two rarest probes are tested together for every 64 windows, so that on random data,
// where no byte is rarer than another, a branch is taken about once in a thousand blocks
// rather than once in five. Either: one of the two has two bytes. The other probes are
// tested only where those two agreed.
template <bool Either> struct Sieve {
    Lane<Either> Rare, Next;
    Lane<true> Lanes[PatternScanner::MaxProbes];
    int Count;

    Sieve(const Probe* probes, int count, const std::uint8_t* block)
        : Rare(probes[0], block), Next(probes[count > 1 ? 1 : 0], block), Count(count) {
        for (int k = 2; k < count; ++k)
            Lanes[k] = Lane<true>(probes[k], block);
    }
    // A one-byte pattern has one probe, which is tested once.
    [[gnu::always_inline]] __m128i Hits(int base) const {
        return Count > 1 ? _mm_and_si128(Rare.Hits(base), Next.Hits(base)) : Rare.Hits(base);
    }
    // The candidates among the 64 windows from base.
    [[gnu::always_inline]] std::uint64_t Mask64(int base) const {
        const __m128i h0 = Hits(base), h1 = Hits(base + 16), h2 = Hits(base + 32),
                      h3 = Hits(base + 48);
        if (Bits(_mm_or_si128(_mm_or_si128(h0, h1), _mm_or_si128(h2, h3))) == 0)
            return 0;
        std::uint64_t mask = Bits(h0) | std::uint64_t{Bits(h1)} << 16 |
                             std::uint64_t{Bits(h2)} << 32 | std::uint64_t{Bits(h3)} << 48;
        for (int k = 2; k < Count && mask != 0; ++k)
            mask &= Lanes[k].Mask64(base);
        return mask;
    }
    // How many of the 64 windows from base hold every probe. Where a count is taken the
    // windows are dense, so the hits are summed as vectors: no branch on the data to be
    // mispredicted, and no count of bits, which is a library call on baseline x86-64.
    [[gnu::always_inline]] int Count64(int base) const {
        __m128i sum = _mm_setzero_si128();
        for (int at = base; at < base + 64; at += 16) {
            __m128i hits = Hits(at);
            for (int k = 2; k < Count; ++k)
                hits = _mm_and_si128(hits, Lanes[k].Hits(at));
            sum = _mm_sub_epi8(sum, hits); // each hit is -1
        }
        sum = _mm_sad_epu8(sum, _mm_setzero_si128());
        return _mm_cvtsi128_si32(sum) + _mm_cvtsi128_si32(_mm_srli_si128(sum, 8));
    }
    unsigned Mask16(int base) const {
        unsigned mask = Bits(Hits(base));
        for (int k = 2; k < Count && mask != 0; ++k)
            mask &= Bits(Lanes[k].Hits(base));
        return mask;
    }
};
#endif

// What a scan does with a window that matches: the first one ends the scan, or every one
// is written out (only counted when there is no Out).
template <bool AllMatches> struct Collect {
    int* Out;
    int Found = 0;
    // True when the scan is done.
    bool Take(int at) {
        if constexpr (!AllMatches) {
            Found = at;
            return true;
        }
        if (Out)
            Out[Found] = at;
        ++Found;
        return false;
    }
    int Result(bool any) const { return AllMatches ? Found : (any ? Found : -1); }
};

struct Scan {
    const Probe* Probes;
    int ProbeCount;
    bool Covered;
    const std::uint8_t* Block;
    int N, M;
};

bool Candidate(const Scan& s, int w) {
    for (int k = 0; k < s.ProbeCount; ++k)
        if (!Has<true>(s.Probes[k], s.Block + w))
            return false;
    return true;
}

template <bool Either, bool AllMatches, class Window>
int ForwardScan(const Scan& s, const Window& equal, int* out) {
    Collect<AllMatches> found{out};
    const auto take = [&](int at) {
        return (s.Covered || equal(s.Block + at)) && found.Take(at);
    };
    const int last = s.N - s.M; // the highest window start
    int w = 0;
#if defined(__SSE2__)
    const Sieve<Either> sieve(s.Probes, s.ProbeCount, s.Block);
    // When the probes are the whole pattern, a count needs no window of its own.
    const bool countBits = AllMatches && !out && s.Covered;
    Skipper skip(s.Probes[0], s.Probes[s.ProbeCount > 1 ? 1 : 0], s.ProbeCount > 0);
    for (; s.ProbeCount > 0 && w + 63 <= last; w += 64) {
        // Straight to the next 64 windows where the two rarest probes agree.
        if ((w = skip.Forward(s.Block, w, last)) + 63 > last)
            break;
        if (countBits) {
            found.Found += sieve.Count64(w);
            continue;
        }
        std::uint64_t mask = sieve.Mask64(w);
        for (; mask != 0; mask &= mask - 1)
            if (take(w + std::countr_zero(mask)))
                return found.Result(true);
    }
    for (; s.ProbeCount > 0 && w + 15 <= last; w += 16)
        for (unsigned mask = sieve.Mask16(w); mask != 0; mask &= mask - 1)
            if (take(w + std::countr_zero(mask)))
                return found.Result(true);
#endif
    for (; w <= last; ++w)
        if (Candidate(s, w) && take(w))
            return found.Result(true);
    return found.Result(false);
}

template <bool Either, bool AllMatches, class Window>
int BackwardScan(const Scan& s, const Window& equal, int* out) {
    Collect<AllMatches> found{out};
    const auto take = [&](int at) {
        return (s.Covered || equal(s.Block + at)) && found.Take(at);
    };
    int w = s.N - s.M; // the highest window start not yet tested
#if defined(__SSE2__)
    const Sieve<Either> sieve(s.Probes, s.ProbeCount, s.Block);
    Skipper skip(s.Probes[0], s.Probes[s.ProbeCount > 1 ? 1 : 0], s.ProbeCount > 0);
    for (; s.ProbeCount > 0 && w >= 63; w -= 64) {
        if ((w = skip.Backward(s.Block, w)) < 63)
            break;
        for (std::uint64_t mask = sieve.Mask64(w - 63); mask != 0;) {
            const int high = std::bit_width(mask) - 1;
            if (take(w - 63 + high))
                return found.Result(true);
            mask &= ~(std::uint64_t{1} << high);
        }
    }
    for (; s.ProbeCount > 0 && w >= 15; w -= 16)
        for (unsigned mask = sieve.Mask16(w - 15); mask != 0;) {
            const int high = std::bit_width(mask) - 1;
            if (take(w - 15 + high))
                return found.Result(true);
            mask &= ~(1u << high);
        }
#endif
    for (; w >= 0; --w)
        if (Candidate(s, w) && take(w))
            return found.Result(true);
    return found.Result(false);
}

// A pattern of one byte value repeated m times (or of one pair of case variants): window w
// matches exactly when bytes w .. w + m - 1 are all of the class, so the matches of 64
// windows come from the class bits of their 64 + m - 1 bytes by a few shifts and ands,
// with no window compared. Zeros and 0xFF fill large parts of executables, and there every
// window would otherwise be a candidate.
template <bool Either, bool AllMatches> struct RunScan {
    Probe Class;
    const std::uint8_t* Block;
    int N, M;
    // The largest power of two g up to 16 with 2g - 1 <= m.
    int Group = M >= 31 ? 16 : M >= 15 ? 8 : M >= 7 ? 4 : M >= 3 ? 2 : 1;
    // The lowest and the highest bit of every lane of Group bits.
    std::uint64_t Ones = ~std::uint64_t{0} / ((std::uint64_t{1} << Group) - 1);
    std::uint64_t Highs = Ones << (Group - 1);

    bool In(std::uint8_t x) const { return x == Class.A || (Either && x == Class.B); }
    // The wide loop tests groups of up to 8 bytes. Two bytes are a group of one: their
    // first and last byte are the whole window.
    Skipper RunSkipper() const {
        return Group >= 2 ? Skipper(Class, std::min(Group, 8))
                          : Skipper(Class, {M - 1, Class.A, Class.B}, true);
    }
    bool Window(int w) const {
        for (int k = 0; k < M; ++k)
            if (!In(Block[w + k]))
                return false;
        return true;
    }
#if defined(__SSE2__)
    // The 16 windows from at whose first and last byte are of the class.
    [[gnu::always_inline]] __m128i Ends(const Lane<Either>& lane, int at) const {
        return _mm_and_si128(lane.Hits(at), lane.Hits(at + M - 1));
    }
    // Whether some window of the 64 from base may match. A window of m >= 2g - 1 bytes
    // holds a whole group of g bytes aligned at base, so for long runs a step needs such a
    // group of the class among its bytes: in a program the shorter runs of 0xFF (the
    // constant -1) and of zeros pass the first-and-last test nearly everywhere, but seldom
    // make a group. low has the class bits of bytes base .. base + 63.
    [[gnu::always_inline]] bool Maybe(const Lane<Either>& lane, int base, std::uint64_t low) const {
        if (Group < 2) {
            const __m128i any =
                _mm_or_si128(_mm_or_si128(Ends(lane, base), Ends(lane, base + 16)),
                             _mm_or_si128(Ends(lane, base + 32), Ends(lane, base + 48)));
            return Bits(any) != 0;
        }
        // A group wholly of the class is a lane of low with every bit set: a zero lane of
        // ~low, which the borrow of a subtraction shows.
        if (((~low - Ones) & low & Highs) != 0)
            return true;
        // The group from base + 64, the last byte of the 16 loaded being base + 63 + g,
        // which the windows cover.
        const unsigned next = Bits(lane.Hits(base + 48 + Group)) >> (16 - Group);
        return next == (1u << Group) - 1;
    }
    // Bit i: window base + i matches, for the 64 windows from base; base + 63 + m - 1 < n.
    [[gnu::always_inline]] std::uint64_t Mask64(const Lane<Either>& lane, int base) const {
        const std::uint64_t low = lane.Mask64(base);
        if (!Maybe(lane, base, low))
            return 0;
        // The class bits of the 32 bytes that end with the last byte of window base + 63.
        const int high = base + 63 + M - 32;
        const std::uint64_t tail = Bits(lane.Hits(high)) | std::uint64_t{Bits(lane.Hits(high + 16))}
                                                               << 16;
        // Inside a long run (the zeros that pad a program) every window matches.
        if ((low & (tail | tail << 32)) == ~std::uint64_t{0})
            return ~std::uint64_t{0};
        unsigned __int128 bits = low | static_cast<unsigned __int128>(tail) << (high - base);
        // After the loop bit i stands for `length` bytes from i; then for m.
        int length = 1;
        for (; 2 * length <= M; length *= 2)
            bits &= bits >> length;
        bits &= bits >> (M - length);
        return static_cast<std::uint64_t>(bits);
    }
#endif

    int Forward(int* out) const {
        Collect<AllMatches> found{out};
        const int last = N - M;
        int w = 0;
#if defined(__SSE2__)
        const Lane<Either> lane(Class, Block);
        // The windows whose first and last byte are of the class.
        Skipper skip = RunSkipper();
        for (; w + 63 <= last; w += 64) {
            if ((w = skip.Forward(Block, w, last)) + 63 > last)
                break;
            std::uint64_t mask = Mask64(lane, w);
            if (AllMatches && !out) {
                found.Found += BitCount(mask);
                continue;
            }
            for (; mask != 0; mask &= mask - 1)
                if (found.Take(w + std::countr_zero(mask)))
                    return found.Result(true);
        }
#endif
        for (; w <= last; ++w)
            if (Window(w) && found.Take(w))
                return found.Result(true);
        return found.Result(false);
    }

    int Backward(int* out) const {
        Collect<AllMatches> found{out};
        int w = N - M; // the highest window start not yet tested
#if defined(__SSE2__)
        const Lane<Either> lane(Class, Block);
        Skipper skip = RunSkipper();
        for (; w >= 63; w -= 64) {
            if ((w = skip.Backward(Block, w)) < 63)
                break;
            for (std::uint64_t mask = Mask64(lane, w - 63); mask != 0;) {
                const int high = std::bit_width(mask) - 1;
                if (found.Take(w - 63 + high))
                    return found.Result(true);
                mask &= ~(std::uint64_t{1} << high);
            }
        }
#endif
        for (; w >= 0; --w)
            if (Window(w) && found.Take(w))
                return found.Result(true);
        return found.Result(false);
    }
};

template <bool AllMatches, class Window>
int Dispatch(bool forward, bool either, const Scan& s, const Window& equal, int* out) {
    if (either)
        return forward ? ForwardScan<true, AllMatches>(s, equal, out)
                       : BackwardScan<true, AllMatches>(s, equal, out);
    return forward ? ForwardScan<false, AllMatches>(s, equal, out)
                   : BackwardScan<false, AllMatches>(s, equal, out);
}

int Rarity(const Probe& p) {
    return ByteFrequency[p.A] + (p.A != p.B ? ByteFrequency[p.B] : 0);
}

} // namespace

PatternScanner::PatternScanner(const std::uint8_t* pattern, int m, const FoldTable* fold)
    : M(m > 0 && m <= MaxPatternLength ? m : 0), Fold(fold) {
    if (M == 0)
        return;
    std::memcpy(Bytes.data(), pattern, static_cast<std::size_t>(M));
    // The block bytes that may stand at each position: the byte itself, or every byte that
    // folds to it. A position with more than two cannot be probed. Searches are short
    // where matches are dense (Find Again in a run of zeros), so this stays a few hundred
    // operations: each position's rarity is found once, and its distance from the probes
    // chosen is kept up to date rather than measured again.
    std::array<Probe, MaxPatternLength> candidates;
    std::array<int, MaxPatternLength> rarity;   // -1: not usable, or chosen
    std::array<int, MaxPatternLength> distance; // from the nearest probe chosen
    int probeable = 0;
    bool foldsOnlyItself = true; // every pattern byte is the one byte that folds to it
    for (int k = 0; k < M; ++k) {
        const std::uint8_t c = Bytes[static_cast<std::size_t>(k)];
        Probe& p = candidates[static_cast<std::size_t>(k)];
        p = {k, c, c};
        bool usable = true;
        if (Fold) {
            const int preimages = Fold->Preimages[c];
            if (preimages >= 1)
                p.A = p.B = Fold->FirstPreimage[c];
            if (preimages >= 2)
                p.B = Fold->SecondPreimage[c];
            usable = preimages >= 1 && preimages <= 2;
            foldsOnlyItself = foldsOnlyItself && preimages == 1 && p.A == c;
        }
        probeable += usable;
        rarity[static_cast<std::size_t>(k)] = usable ? Rarity(p) : -1;
        distance[static_cast<std::size_t>(k)] = MaxPatternLength;
    }
    // Then folding changes nothing a window is compared by (zeros, digits, punctuation).
    if (foldsOnlyItself)
        Fold = nullptr;
    Repeated = M > 1 && probeable == M;
    for (int k = 1; Repeated && k < M; ++k)
        Repeated = candidates[static_cast<std::size_t>(k)].A == candidates[0].A &&
                   candidates[static_cast<std::size_t>(k)].B == candidates[0].B;
    // A run is found by its one class of bytes; other patterns by their rarest positions
    // first, and among equals the one farthest from those chosen, which is least likely
    // to repeat what they say.
    const int wanted = Repeated ? 1 : MaxProbes;
    while (ProbeCount < wanted) {
        int best = -1;
        for (int k = 0; k < M; ++k) {
            const auto r = static_cast<std::size_t>(k);
            if (rarity[r] < 0)
                continue;
            const auto b = static_cast<std::size_t>(best);
            if (best < 0 || rarity[r] < rarity[b] ||
                (rarity[r] == rarity[b] && distance[r] > distance[b]))
                best = k;
        }
        if (best < 0)
            break;
        rarity[static_cast<std::size_t>(best)] = -1;
        for (int k = 0; k < M; ++k)
            distance[static_cast<std::size_t>(k)] =
                std::min(distance[static_cast<std::size_t>(k)], k > best ? k - best : best - k);
        Probes[static_cast<std::size_t>(ProbeCount++)] = candidates[static_cast<std::size_t>(best)];
    }
    Covered = ProbeCount == M && probeable == M;
    Either = false;
    for (int k = 0; k < std::min(ProbeCount, 2); ++k)
        Either = Either ||
                 Probes[static_cast<std::size_t>(k)].A != Probes[static_cast<std::size_t>(k)].B;
}

template <bool AllMatches>
int PatternScanner::Run(bool forward, const std::uint8_t* block, int n, int* out) const {
    if (M == 0 || n < M)
        return AllMatches ? 0 : -1;
    if (Repeated) {
        const auto run = [&](auto runs) {
            return forward ? runs.Forward(out) : runs.Backward(out);
        };
        if (Either)
            return run(RunScan<true, AllMatches>{Probes[0], block, n, M});
        return run(RunScan<false, AllMatches>{Probes[0], block, n, M});
    }
    const Scan s{Probes.data(), ProbeCount, Covered, block, n, M};
    if (Fold)
        return Dispatch<AllMatches>(forward, Either, s, FoldedWindow{Bytes.data(), M, Fold}, out);
    return Dispatch<AllMatches>(forward, Either, s, ExactWindow{Bytes.data(), M}, out);
}

int PatternScanner::Forward(const std::uint8_t* block, int n) const {
    return Run<false>(true, block, n, nullptr);
}

int PatternScanner::Backward(const std::uint8_t* block, int n) const {
    return Run<false>(false, block, n, nullptr);
}

int PatternScanner::ForwardAll(const std::uint8_t* block, int n, int* out) const {
    return Run<true>(true, block, n, out);
}

int PatternScanner::CountAll(const std::uint8_t* block, int n) const {
    return Run<true>(true, block, n, nullptr);
}

int PatternScanner::BackwardAll(const std::uint8_t* block, int n, int* out) const {
    return Run<true>(false, block, n, out);
}
