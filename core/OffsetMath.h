#pragma once
// Arithmetic on offsets and sizes that stays right at the top of the offset range: a file
// may be as large as the largest offset, so its size plus anything can pass the top.

#include "core/Helpers.h"

#include <limits>

inline constexpr Long LargestOffset = std::numeric_limits<Long>::max();

// a + b for non-negative b, held at the largest offset where it would pass it.
constexpr Long AddOrTop(Long a, Long b) {
    return a > LargestOffset - b ? LargestOffset : a + b;
}

// a * b for non-negative a and b, held at the largest offset where it would pass it.
constexpr Long MulOrTop(Long a, Long b) {
    return b != 0 && a > LargestOffset / b ? LargestOffset : a * b;
}

// a / b rounded up, for non-negative a and positive b.
constexpr Long DivUp(Long a, Long b) {
    return a / b + (a % b != 0 ? 1 : 0);
}
