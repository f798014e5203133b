#pragma once
// The two exact searches for the point where blocks that begin at a difference agree again,
// by the choice rule of FindResync, which picks one by the capture range: the diagonals of
// starting pairs scanned 64 pairs at a time, (iMax + 1) * (jMax + 1) pairs in all, quickest for
// small ranges; and the sorted suffixes of both blocks, n log n for n bytes, quickest for large
// ones. Each gives the same pair as the other on any blocks.

#include "compare/DiffEngine.h"

// The blocks at a difference and the starts tried in each: iMax = min(a - 1, R) and
// jMax = min(b - 1, R), both at least 0.
struct ResyncBlocks {
    const std::uint8_t* A;
    int a;
    const std::uint8_t* B;
    int b;
    int R;
    int IMax;
    int JMax;
};

// The nearest pair under the choice rule among the candidates offered: the smallest i + j,
// then the smallest i; (1, 1) until one is offered.
struct NearestPair {
    ResyncPoint Point{1, 1};
    bool Found = false;
    void Offer(int i, int j) {
        if (!Found || i + j < Point.I + Point.J || (i + j == Point.I + Point.J && i < Point.I)) {
            Point = {i, j};
            Found = true;
        }
    }
};

ResyncPoint ScanDiagonals(const ResyncBlocks& k);
ResyncPoint SearchSortedSuffixes(const ResyncBlocks& k);
