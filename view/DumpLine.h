#pragma once
// The dump line: offset column, ":", a space, one hexadecimal pair and a space per
// byte, two more spaces, then one character per byte.

#include "core/Helpers.h"

#include <array>
#include <cstdint>

struct LineFormat {
    int BytesPerLine = 16;
    int OffsetDigits = 1;
    bool HexOffsets = false;
    const char* HexDigits = "0123456789ABCDEF";
    std::uint8_t FirstChar = 0x20; // codes outside First..Last show as "."
    std::uint8_t LastChar = 0xFF;

    int LineChars() const { return 4 * BytesPerLine + OffsetDigits + 4; }
    int HexColumn(int k) const { return OffsetDigits + 2 + 3 * k; }
    int CharColumn(int k) const { return OffsetDigits + 3 * BytesPerLine + 4 + k; }
};

// Digits of the last offset (FileSize - 1) in the offset radix; at least 1.
int OffsetDigitsFor(Long fileSize, bool hexOffsets);

// Blanks a line of format.LineChars() characters and writes its offset column.
void StartLine(char* line, Long offset, const LineFormat& format);

// Formats whole lines quickly from lookup tables built once per format.
class DumpLineFormatter {
public:
    explicit DumpLineFormatter(const LineFormat& format);
    const LineFormat& Format() const { return Fmt; }
    // Writes one line of LineChars() characters for count bytes (count <= BytesPerLine;
    // the columns of missing bytes stay blank). Writes no terminator.
    void FormatLine(char* line, Long offset, const std::uint8_t* bytes, int count) const;

private:
    LineFormat Fmt;
    std::array<char, 256 * 2> Pairs{};
    std::array<char, 256> Cells{};
};
