#pragma once
// Offsets as text, as the Go To and Print dialogs' fields hold them: in hexadecimal or
// decimal by the Hex Offsets option, never wider than the window's offset column.

#include "core/Helpers.h"

#include <cstdint>
#include <string>
#include <string_view>

// A history entry as the list shows it: in hexadecimal its lowest `digits` digits with
// leading zeros, in decimal in full.
std::string OffsetEntryText(Long value, bool hex, int digits, const char* hexDigits);

// The offset the digits of text stand for (either case in hexadecimal; empty is 0). A
// value too large for 64 bits gives the largest value, which no file reaches.
std::uint64_t OffsetValue(std::string_view text, bool hex);
