/*
 * Builds dump lines in a buffer the caller owns, which must hold LineChars() characters. StartLine
 * blanks it and writes the offset; FormatLine then fills in the bytes from tables made by the
 * constructor.
 */
#include "view/DumpLine.h"

#include <cstring>

int OffsetDigitsFor(Long fileSize, bool hexOffsets) {
    const std::uint64_t radix = hexOffsets ? 16 : 10;
    std::uint64_t last = fileSize > 0 ? static_cast<std::uint64_t>(fileSize - 1) : 0;
    int digits = 0;
    // The loop runs at least once, so an empty file still has one digit. For 17 bytes the last
    // offset is 16, or 10 in hexadecimal: two digits.
    do {
        last /= radix;
        ++digits;
    } while (last != 0);
    return digits;
}

void StartLine(char* line, Long offset, const LineFormat& format) {
    const int d = format.OffsetDigits;
    std::memset(line + d, ' ', static_cast<std::size_t>(format.LineChars() - d));
    auto value = static_cast<std::uint64_t>(offset);
    if (format.HexOffsets) {
        LongToHex(line, value, d, format.HexDigits);
    } else {
        // Decimal digits are written from the right and padded with spaces. A value wider than the
        // column loses its leading digits.
        int i = d - 1;
        do {
            line[i--] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0 && i >= 0);
        while (i >= 0)
            line[i--] = ' ';
    }
    line[d] = ':';
}

DumpLineFormatter::DumpLineFormatter(const LineFormat& format) : Fmt(format) {
    for (int b = 0; b < 256; ++b) {
        ByteToHex(&Pairs[2 * b], static_cast<std::uint8_t>(b), Fmt.HexDigits);
        Cells[b] = (b >= Fmt.FirstChar && b <= Fmt.LastChar) ? static_cast<char>(b) : '.';
    }
}

void DumpLineFormatter::FormatLine(char* line, Long offset, const std::uint8_t* bytes,
                                   int count) const {
    StartLine(line, offset, Fmt);
    char* hex = line + Fmt.HexColumn(0);
    char* chars = line + Fmt.CharColumn(0);
    // Columns past count keep the blanks from StartLine.
    for (int k = 0; k < count; ++k) {
        const std::uint8_t b = bytes[k];
        hex[0] = Pairs[2 * b];
        hex[1] = Pairs[2 * b + 1];
        hex += 3;
        chars[k] = Cells[b];
    }
}
