/*
 * Turns bytes into dump lines by copying prepared four-byte words. The constructor fills tables of
 * hexadecimal pairs and UTF-8 character cells for all 256 byte values; FormatLines then cuts the
 * input into lines, and FormatLine writes each as offset, pairs and cells. A word store may write
 * more bytes than it moves on by, so writing must go from left to right for later text to cover
 * the surplus, and the buffer needs the slack that MaxLineBytes adds.
 */
#include "cli/Utf8DumpFormatter.h"

#include <cstring>
#include <string>

namespace {

constexpr int MaxUtf8PerCell = 3; // both character sets lie in the Basic Multilingual Plane
constexpr int StoreSlack = 4;

// Copies the bytes as they lie in memory, so Put writes them back in the same order on any
// machine.
std::uint32_t Word(const char* bytes) {
    std::uint32_t w = 0;
    std::memcpy(&w, bytes, sizeof w);
    return w;
}

char* Put(char* out, std::uint32_t word, int length) {
    std::memcpy(out, &word, sizeof word);
    return out + length;
}

// "00" to "99".
constexpr std::array<char, 200> MakeDecimalPairs() {
    std::array<char, 200> t{};
    for (int v = 0; v < 100; ++v) {
        t[static_cast<std::size_t>(2 * v)] = static_cast<char>('0' + v / 10);
        t[static_cast<std::size_t>(2 * v + 1)] = static_cast<char>('0' + v % 10);
    }
    return t;
}
constexpr std::array<char, 200> DecimalPairs = MakeDecimalPairs();

char* Spaces(char* out, int count) {
    std::memset(out, ' ', static_cast<std::size_t>(count));
    return out + count;
}

} // namespace

Utf8DumpFormatter::Utf8DumpFormatter(const LineFormat& format, const CharSet& set) : Fmt(format) {
    Fmt.FirstChar = set.FirstChar;
    Fmt.LastChar = set.LastChar;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        char pair[4] = {0, 0, ' ', ' '};
        ByteToHex(pair, byte, Fmt.HexDigits);
        Pairs[byte] = Word(pair);
        // As the window draws it: the font's glyph inside its range, "." outside it.
        std::string cell;
        AppendUtf8(cell, set.InRange(byte) ? set.Glyph(byte) : U'.');
        // The length is taken before the cell is padded with spaces to a whole word: é is C3 A9,
        // so 2.
        CellLengths[byte] = static_cast<std::uint8_t>(cell.size());
        cell.resize(sizeof(std::uint32_t), ' ');
        Cells[byte] = Word(cell.data());
    }
}

std::size_t Utf8DumpFormatter::MaxLineBytes() const {
    const auto n = static_cast<std::size_t>(Fmt.BytesPerLine);
    return static_cast<std::size_t>(Fmt.CharColumn(0)) + n * MaxUtf8PerCell + 1 + StoreSlack;
}

char* Utf8DumpFormatter::FormatOffset(char* out, Long offset) const {
    // Written from the right, two digits at a time.
    int i = Fmt.OffsetDigits;
    auto value = static_cast<std::uint64_t>(offset);
    // An odd number of hexadecimal digits leaves one over: 0x100000010 in nine digits is written
    // as 10, 00, 00, 00 and then 1.
    if (Fmt.HexOffsets) {
        for (; i >= 2; i -= 2, value >>= 8)
            std::memcpy(out + i - 2, &Pairs[value & 0xFF], 2);
        if (i == 1)
            out[0] = Fmt.HexDigits[value & 15];
    } else {
        // Right-aligned in the column, as the window writes it.
        do {
            // The body runs at least once, so offset 0 prints a 0. In four columns, 105 is written
            // as 05, then 1, then a space.
            if (i >= 2 && value >= 10) {
                std::memcpy(out + i - 2, &DecimalPairs[2 * (value % 100)], 2);
                value /= 100;
                i -= 2;
            } else {
                out[--i] = static_cast<char>('0' + value % 10);
                value /= 10;
            }
        } while (value != 0 && i > 0);
        while (i > 0)
            out[--i] = ' ';
    }
    out += Fmt.OffsetDigits;
    return Put(out, Word(":   "), 2);
}

char* Utf8DumpFormatter::FormatLine(char* out, Long offset, const std::uint8_t* bytes,
                                    int count) const {
    const int missing = Fmt.BytesPerLine - count; // only in the last line of a file
    out = FormatOffset(out, offset);
    for (int k = 0; k < count; ++k)
        out = Put(out, Pairs[bytes[k]], 3);
    // Keeps the character column in place: with 3 of 8 bytes, 15 spaces stand for the missing
    // pairs.
    if (missing > 0)
        out = Spaces(out, 3 * missing);
    out = Put(out, Word("    "), 2);
    for (int k = 0; k < count; ++k)
        out = Put(out, Cells[bytes[k]], CellLengths[bytes[k]]);
    if (missing > 0)
        out = Spaces(out, missing);
    *out++ = '\n';
    return out;
}

char* Utf8DumpFormatter::FormatLines(char* out, Long offset, const std::uint8_t* bytes,
                                     std::size_t count) const {
    // Must be above zero, or the loop would not advance.
    const auto n = static_cast<std::size_t>(Fmt.BytesPerLine);
    for (std::size_t at = 0; at < count; at += n) {
        const auto inLine = static_cast<int>(count - at < n ? count - at : n);
        out = FormatLine(out, offset + static_cast<Long>(at), bytes + at, inLine);
    }
    return out;
}
