#pragma once
// A pattern made ready once for the many blocks of one search: the positions of its
// rarest bytes, by which candidate windows are found, and the comparison of a whole
// window, exact or through a fold table.

#include "search/PatternScan.h"

#include <array>
#include <cstdint>

class PatternScanner {
public:
    PatternScanner() = default;
    // fold is null for a search with match case; otherwise the pattern must already be
    // folded with it, and blocks are compared as fold maps them. m is 1 to
    // MaxPatternLength; any other length finds nothing.
    PatternScanner(const std::uint8_t* pattern, int m, const FoldTable* fold);

    int Length() const { return M; }
    // The leftmost and the rightmost window of the n-byte block equal to the pattern, or -1.
    int Forward(const std::uint8_t* block, int n) const;
    int Backward(const std::uint8_t* block, int n) const;
    // Every such window, ascending or descending, into out, which must have room for
    // n - m + 1 indices. Returns how many there are.
    int ForwardAll(const std::uint8_t* block, int n, int* out) const;
    int BackwardAll(const std::uint8_t* block, int n, int* out) const;
    // How many there are.
    int CountAll(const std::uint8_t* block, int n) const;

    // A pattern position and the block bytes that may stand there.
    struct Probe {
        int At = 0;
        std::uint8_t A = 0;
        std::uint8_t B = 0; // equal to A unless case is ignored and two bytes fold alike
    };
    static constexpr int MaxProbes = 4;

private:
    template <bool AllMatches>
    int Run(bool forward, const std::uint8_t* block, int n, int* out) const;

    std::array<std::uint8_t, MaxPatternLength> Bytes{};
    int M = 0;
    const FoldTable* Fold = nullptr;
    // The rarest positions first. A window is compared whole only where all of them agree.
    std::array<Probe, MaxProbes> Probes{};
    int ProbeCount = 0;
    bool Either = false;   // one of the two rarest probes has two bytes
    bool Covered = false;  // the probes are the whole pattern: a candidate is a match
    bool Repeated = false; // every position has the same bytes: matches are runs of them
};
