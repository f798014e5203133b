#pragma once
// The re-synchronisation as it was first built: every diagonal of starting pairs scanned 64
// pairs at a time, (iMax + 1) * (jMax + 1) pairs in all. Kept for the tests and benchmarks as
// the reference FindResync must agree with, pair for pair of results.

#include "compare/DiffEngine.h"

ResyncPoint FindResyncPairByPair(const std::uint8_t* A, int a, const std::uint8_t* B, int b, int R);
