#pragma once
// The block-level operations of a comparison: how far two byte ranges agree, what a pair
// of blocks read at the current positions says, and, after a difference, where the two
// files agree again. Pure functions of the bytes they are given.

#include "core/CaptureLimits.h"

#include <cstdint>

enum class BlockOutcome { Equal = 0, Ended = 1, Differ = 2 };

struct BlockComparison {
    BlockOutcome Outcome = BlockOutcome::Equal;
    int K = 0; // the number of leading bytes that agree
};

// The bytes that differ at the start of each block: the files agree again from A[I], B[J].
struct ResyncPoint {
    int I = 1;
    int J = 1;
    bool operator==(const ResyncPoint&) const = default;
};

// The number of leading positions p < n with x[p] == y[p].
int EqualRun(const std::uint8_t* x, const std::uint8_t* y, int n);

// Equal: identical and of the same length. Ended: the shorter agrees with the start of the
// longer. Differ: A[K] != B[K] is the first difference.
BlockComparison CompareBlocks(const std::uint8_t* A, int a, const std::uint8_t* B, int b);

// For blocks that begin at a difference. Among the starting pairs (i, j) with i, j <= R
// inside the blocks, the one whose agreement, counted up to R bytes, is longest; on a tie
// the smallest i + j, then the smallest i. (1, 1) when no pair agrees in even one byte.
ResyncPoint FindResync(const std::uint8_t* A, int a, const std::uint8_t* B, int b, int R);
