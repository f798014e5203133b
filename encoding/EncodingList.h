#pragma once
// The encodings the program offers by name, for the Text Encoding dialog and for
// hexlark-cli --list-encodings; any other name iconv knows is taken as well.

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct OfferedEncoding {
    const char* Name;        // as iconv takes it; empty for the font's own set
    const char* Description; // what it is for
};

std::span<const OfferedEncoding> OfferedEncodings();

// The offered encodings whose name or description holds the filter, letter case aside,
// in the table's order; all of them for an empty filter.
std::vector<OfferedEncoding> FilteredEncodings(std::string_view filter);
