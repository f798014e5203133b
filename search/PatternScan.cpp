#include "search/PatternScan.h"

#include "core/Helpers.h"
#include "platform/CharSet.h"

#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The scanners test the first and the last byte of every window at once, sixteen windows
// at a time, and compare a whole window only where both agree. On any data that is as
// exact as comparing every window and far faster than skipping byte by byte.

namespace {

// The block bytes that can stand where a pattern byte must match: the byte itself, and
// when case is ignored the other byte that folds to it.
struct ByteClass {
    std::uint8_t A;
    std::uint8_t B;
    bool Has(std::uint8_t x) const { return x == A || x == B; }
};

struct ExactMatch {
    const std::uint8_t* Pattern;
    int M;
    bool Matches(const std::uint8_t* window) const {
        return std::memcmp(window, Pattern, static_cast<std::size_t>(M)) == 0;
    }
};

struct FoldedMatch {
    const std::uint8_t* Pattern;
    int M;
    const FoldTable* Fold;
    bool Matches(const std::uint8_t* window) const {
        for (int k = 0; k < M; ++k)
            if (Fold->Map[window[k]] != Pattern[k])
                return false;
        return true;
    }
};

#if defined(__SSE2__)
struct ClassVectors {
    __m128i A;
    __m128i B;
    explicit ClassVectors(ByteClass c)
        : A(_mm_set1_epi8(static_cast<char>(c.A))), B(_mm_set1_epi8(static_cast<char>(c.B))) {}
    __m128i Test(__m128i v) const {
        return _mm_or_si128(_mm_cmpeq_epi8(v, A), _mm_cmpeq_epi8(v, B));
    }
};

// Bit k is set when window `at + k` begins with a byte of `first` and ends with one of
// `last`. Reads at[0 .. m + 14].
unsigned CandidateMask(const std::uint8_t* at, int m, const ClassVectors& first,
                       const ClassVectors& last) {
    const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + m - 1));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(first.Test(head), last.Test(tail))));
}
#endif

template <class Match>
int Forward(const Match& match, const std::uint8_t* block, int n, ByteClass first, ByteClass last) {
    const int m = match.M;
    if (m <= 0 || n < m)
        return -1;
    const int lastStart = n - m;
    int w = 0;
#if defined(__SSE2__)
    const ClassVectors f(first), l(last);
    for (; w + 15 <= lastStart; w += 16) {
        for (unsigned mask = CandidateMask(block + w, m, f, l); mask != 0; mask &= mask - 1) {
            const int at = w + std::countr_zero(mask);
            if (match.Matches(block + at))
                return at;
        }
    }
#endif
    for (; w <= lastStart; ++w)
        if (first.Has(block[w]) && last.Has(block[w + m - 1]) && match.Matches(block + w))
            return w;
    return -1;
}

template <class Match>
int Backward(const Match& match, const std::uint8_t* block, int n, ByteClass first,
             ByteClass last) {
    const int m = match.M;
    if (m <= 0 || n < m)
        return -1;
    int w = n - m; // the highest window start not yet tested
#if defined(__SSE2__)
    const ClassVectors f(first), l(last);
    for (; w >= 15; w -= 16) {
        const int base = w - 15;
        unsigned mask = CandidateMask(block + base, m, f, l);
        while (mask != 0) {
            const int high = std::bit_width(mask) - 1;
            if (match.Matches(block + base + high))
                return base + high;
            mask &= ~(1u << high);
        }
    }
#endif
    for (; w >= 0; --w)
        if (first.Has(block[w]) && last.Has(block[w + m - 1]) && match.Matches(block + w))
            return w;
    return -1;
}

ByteClass Exactly(std::uint8_t b) {
    return {b, b};
}

// The bytes that fold to c. False when there are more than two, which neither table has;
// the caller then tests every window in full.
bool Preimages(const FoldTable& fold, std::uint8_t c, ByteClass& out) {
    int found = 0;
    out = Exactly(c);
    for (int x = 0; x < 256; ++x) {
        if (fold.Map[static_cast<std::size_t>(x)] != c)
            continue;
        const auto b = static_cast<std::uint8_t>(x);
        if (found == 0)
            out = Exactly(b);
        else
            out.B = b;
        if (++found > 2)
            return false;
    }
    return true;
}

template <class Match>
int EveryWindow(const Match& match, const std::uint8_t* block, int n, int step) {
    const int m = match.M;
    if (m <= 0 || n < m)
        return -1;
    for (int w = step > 0 ? 0 : n - m; w >= 0 && w <= n - m; w += step)
        if (match.Matches(block + w))
            return w;
    return -1;
}

FoldTable MakeFoldTable(bool isAnsi) {
    FoldTable t{};
    for (std::size_t b = 0; b < 256; ++b)
        t.Map[b] = static_cast<std::uint8_t>(b);
    FoldCase(t.Map.data(), t.Map.size(), isAnsi);
    return t;
}

} // namespace

int ScanForward(const std::uint8_t* pattern, int m, const std::uint8_t* block, int n) {
    if (m <= 0)
        return -1;
    return Forward(ExactMatch{pattern, m}, block, n, Exactly(pattern[0]), Exactly(pattern[m - 1]));
}

int ScanBackward(const std::uint8_t* pattern, int m, const std::uint8_t* block, int n) {
    if (m <= 0)
        return -1;
    return Backward(ExactMatch{pattern, m}, block, n, Exactly(pattern[0]), Exactly(pattern[m - 1]));
}

int ScanForwardFolded(const std::uint8_t* pattern, int m, const std::uint8_t* block, int n,
                      const FoldTable& fold) {
    if (m <= 0)
        return -1;
    const FoldedMatch match{pattern, m, &fold};
    ByteClass first{}, last{};
    if (!Preimages(fold, pattern[0], first) || !Preimages(fold, pattern[m - 1], last))
        return EveryWindow(match, block, n, 1);
    return Forward(match, block, n, first, last);
}

int ScanBackwardFolded(const std::uint8_t* pattern, int m, const std::uint8_t* block, int n,
                       const FoldTable& fold) {
    if (m <= 0)
        return -1;
    const FoldedMatch match{pattern, m, &fold};
    ByteClass first{}, last{};
    if (!Preimages(fold, pattern[0], first) || !Preimages(fold, pattern[m - 1], last))
        return EveryWindow(match, block, n, -1);
    return Backward(match, block, n, first, last);
}

std::size_t FoldOemCase(std::uint8_t* buffer, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (buffer[i] >= 'A' && buffer[i] <= 'Z')
            buffer[i] |= 0x20;
    return count;
}

void FoldCase(std::uint8_t* buffer, std::size_t count, bool isAnsi) {
    if (isAnsi)
        AnsiLowerBuff(buffer, count);
    else
        FoldOemCase(buffer, count);
}

const FoldTable& FoldTableFor(bool isAnsi) {
    static const FoldTable ansi = MakeFoldTable(true);
    static const FoldTable oem = MakeFoldTable(false);
    return isAnsi ? ansi : oem;
}

bool PatternFromHex(std::string_view hex, std::vector<std::uint8_t>& pattern) {
    if (hex.size() < 2 || hex.size() > 2 * MaxPatternLength || hex.size() % 2 != 0)
        return false;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t k = 0; k < hex.size(); k += 2) {
        std::int32_t value = 0;
        // HexToLong stops at a NUL; a pair must be two real digits.
        if (hex[k] == '\0' || hex[k + 1] == '\0' || !HexToLong(hex.substr(k, 2), value))
            return false;
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    pattern = std::move(bytes);
    return true;
}
