#pragma once
// The processes a field's bytes may go through before they are read: xor with a key,
// rotations of each byte, zlib.

#include "structure/Value.h"

#include <cstdint>

namespace kaitai {

// zlib data that inflate to more than this are refused, so a small file cannot fill memory.
inline constexpr std::size_t MaxInflatedBytes = std::size_t{256} << 20;

// Each byte xor the key's byte at its position modulo the key's length; an empty key
// throws Error.
Bytes ProcessXor(const Bytes& data, const Bytes& key);
// Each byte rotated left by n bits (ror is rol by 8 - n).
Bytes ProcessRol(const Bytes& data, int n);
// The zlib stream inflated; throws Error for data that are not zlib or inflate to more
// than limit bytes.
Bytes ProcessZlib(const Bytes& data, std::size_t limit = MaxInflatedBytes);

} // namespace kaitai
