#pragma once
// The capture range of a comparison: how far past a difference a new agreement may lie in
// each file, and how long an agreement is measured. The comparison clamps to it and the
// settings read and check it.

inline constexpr int DefaultCapture = 250;
inline constexpr int MinCapture = 1;
inline constexpr int MaxCapture = 65535;
