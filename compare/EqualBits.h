#pragma once
// Sixteen byte comparisons at once, for the comparison's scans.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>

// Bit p set when x[p] == y[p], for p below 16.
inline unsigned EqualBits16(const std::uint8_t* x, const std::uint8_t* y) {
    const __m128i vx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x));
    const __m128i vy = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(vx, vy)));
}
#endif
