#pragma once
// What the Data Inspector shows for the bytes at the mark's start: the first byte in
// binary, octal and decimal, integers and floats of every width in both byte orders, Unix
// times and the UTF-8 and UTF-16LE characters that start there. A value that needs bytes
// past the end of the file shows as Missing.

#include "platform/CharSet.h"

#include <cstdint>
#include <string>
#include <vector>

// The most bytes a value takes, and so the most the inspector reads.
inline constexpr int InspectorBytes = 8;

// An em dash.
inline constexpr const char* Missing = "\xE2\x80\x94";

struct InspectorValue {
    const char* Name;
    std::string Little; // little-endian, or the value of a row with one order
    std::string Big;    // big-endian; empty in a row with one order
    bool OneOrder = false;
};

class TextDecoder;

// The rows for count bytes (0 to InspectorBytes) of the file, in the order they are shown.
// The texts are UTF-8. The last row is the character of the window's text encoding that
// starts there, or with none the first byte's in the font's set.
std::vector<InspectorValue> InspectBytes(const std::uint8_t* bytes, int count,
                                         const TextDecoder* decoder = nullptr,
                                         const CharSet& set = AnsiCharSet());
