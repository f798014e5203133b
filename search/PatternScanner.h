#pragma once
// A pattern made ready once for the many blocks of one search: the positions of its two
// rarest bytes, by which candidate windows are found, and the comparison of a whole
// window, exact or through a fold table.

#include "search/PatternScan.h"

#include <array>
#include <cstdint>

class PatternScanner {
public:
    PatternScanner() = default;
    // fold is null for a search with match case; otherwise the pattern must already be
    // folded with it, and blocks are compared as fold maps them.
    PatternScanner(const std::uint8_t* pattern, int m, const FoldTable* fold);

    int Length() const { return M; }
    // The leftmost and the rightmost window of the n-byte block equal to the pattern, or -1.
    int Forward(const std::uint8_t* block, int n) const;
    int Backward(const std::uint8_t* block, int n) const;

private:
    // A pattern position and the block bytes that may stand there.
    struct Probe {
        int At = 0;
        std::uint8_t A = 0;
        std::uint8_t B = 0; // equal to A unless case is ignored and two bytes fold alike
    };
    std::array<std::uint8_t, MaxPatternLength> Bytes{};
    int M = 0;
    const FoldTable* Fold = nullptr;
    Probe First;
    Probe Second;
    bool Probed = false; // false: a byte has more than two preimages; every window is compared
};
