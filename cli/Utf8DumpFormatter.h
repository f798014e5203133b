#pragma once
// Dump lines as text for standard output: the columns of the window's dump line, with
// the character column written as UTF-8 through the window's character set. Every byte
// is formatted by table lookups, one line after another into the caller's buffer.

#include "core/Helpers.h"
#include "platform/CharSet.h"
#include "view/DumpLine.h"

#include <array>
#include <cstddef>
#include <cstdint>

class TextDecoder;
struct DecodedCell;

class Utf8DumpFormatter {
public:
    // format.FirstChar and LastChar are taken from the character set. With a decoder, the
    // character column is that text encoding's, as a window in it shows the lines.
    Utf8DumpFormatter(const LineFormat& format, const CharSet& set,
                      const TextDecoder* decoder = nullptr);

    // The bytes before and after the lines that decoding them needs; 0 without a decoder.
    int Margin() const;

    // The most bytes one line can take, its newline and some slack for whole-word stores
    // included.
    std::size_t MaxLineBytes() const;

    // Writes the lines of count bytes whose first byte is at offset, the start of a line,
    // each ending in "\n". out must hold MaxLineBytes() for every line. Returns the end
    // of what was written.
    char* FormatLines(char* out, Long offset, const std::uint8_t* bytes, std::size_t count) const;
    // The same where bytes[before .. before + count) are the lines' and the size bytes from
    // bytes[0] (at offset - before) hold the margin around them, as far as the file has it.
    char* FormatLines(char* out, Long offset, const std::uint8_t* bytes, std::size_t size,
                      std::size_t before, std::size_t count) const;

private:
    char* FormatOffset(char* out, Long offset) const;
    char* FormatLine(char* out, Long offset, const std::uint8_t* bytes, int count) const;
    char* FormatDecodedLine(char* out, Long offset, const std::uint8_t* bytes,
                            const DecodedCell* cells, int count) const;
    char* FormatUtf8Line(char* out, Long offset, const std::uint8_t* bytes, int count,
                         std::size_t left, int& owed) const;

    LineFormat Fmt;
    const TextDecoder* Decoder;
    // Two digits and a space per byte, then a spare space, stored as one word.
    std::array<std::uint32_t, 256> Pairs{};
    // The character cell of each byte as UTF-8 (at most three bytes) and its length.
    std::array<std::uint32_t, 256> Cells{};
    std::array<std::uint8_t, 256> CellLengths{};
    // UTF-8 is written straight from the bytes, without cells: what each byte that is a
    // cell alone (all but the lead bytes of longer sequences) writes, and which bytes lead.
    bool Utf8Direct = false;
    std::array<char, 256> AloneChars{};
    std::array<bool, 256> Utf8Leads{};
};
