#pragma once
// What the Structure window's Value column says of a node of a parsed tree: integers in
// decimal with their hexadecimal, strings quoted, bytes as hexadecimal pairs as Edit >
// Copy gives them (the first few of a long field), an enum by its name, an array by its
// length, an object by its type, an error by its message.

#include "structure/Tree.h"

#include <string>

namespace kaitai {

// Bytes of a field shown in the Value column; the rest is "…".
inline constexpr int ShownValueBytes = 16;
// Characters of a string shown; the rest is "…".
inline constexpr std::size_t ShownValueChars = 200;

// hexDigits: the program's digit table, so the case follows Lowercase Hex.
std::string NodeValueText(const Tree& tree, NodeId id, const char* hexDigits);

} // namespace kaitai
