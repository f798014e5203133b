#include "cli/Utf8DumpFormatter.h"

#include "encoding/CharWidth.h"
#include "encoding/TextDecoder.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int MaxUtf8PerCell = 3; // both character sets lie in the Basic Multilingual Plane
constexpr int StoreSlack = 4;
// The bytes decoded at once, at least a line's.
constexpr std::size_t DecodeBlock = 8192;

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

char* PutUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

char* Spaces(char* out, int count) {
    std::memset(out, ' ', static_cast<std::size_t>(count));
    return out + count;
}

} // namespace

Utf8DumpFormatter::Utf8DumpFormatter(const LineFormat& format, const CharSet& set,
                                     const TextDecoder* decoder)
    : Fmt(format), Decoder(decoder) {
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
        CellLengths[byte] = static_cast<std::uint8_t>(cell.size());
        cell.resize(sizeof(std::uint32_t), ' ');
        Cells[byte] = Word(cell.data());
    }
    Utf8Direct = decoder && decoder->Family() == EncodingFamily::Utf8;
    if (Utf8Direct)
        for (int b = 0; b < 256; ++b) {
            // The byte's cell as the decoder gives it, alone: a character below 0x80, or a
            // lead cell with no visible form or an undecoded one, both the placeholder.
            const auto byte = static_cast<std::uint8_t>(b);
            DecodedCell cell;
            decoder->Decode(&byte, 1, 0, 0, 1, &cell);
            AloneChars[byte] = cell.Char ? static_cast<char>(cell.Char) : '.';
            Utf8Leads[byte] = b >= 0xC2 && b <= 0xF4;
        }
}

std::size_t Utf8DumpFormatter::MaxLineBytes() const {
    const auto n = static_cast<std::size_t>(Fmt.BytesPerLine);
    // A decoded character beyond the first plane takes four bytes for its lead cell and
    // none for the continuation cells of its other three bytes.
    const std::size_t perCell = Decoder ? 4 : MaxUtf8PerCell;
    return static_cast<std::size_t>(Fmt.CharColumn(0)) + n * perCell + 1 + StoreSlack;
}

int Utf8DumpFormatter::Margin() const {
    return Decoder ? std::max(Decoder->LookBack(), Decoder->LookAhead()) : 0;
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

// As ColumnText writes a column: each character in its lead cell, nothing for the cell a
// wide one covers, a space for the other continuation cells.
char* Utf8DumpFormatter::FormatDecodedLine(char* out, Long offset, const std::uint8_t* bytes,
                                           const DecodedCell* cells, int count) const {
    const int missing = Fmt.BytesPerLine - count;
    out = FormatOffset(out, offset);
    for (int k = 0; k < count; ++k)
        out = Put(out, Pairs[bytes[k]], 3);
    if (missing > 0)
        out = Spaces(out, 3 * missing);
    out = Put(out, Word("    "), 2);
    for (int k = 0; k < count; ++k) {
        const DecodedCell& c = cells[k];
        if (c.Char < 0x80) {
            // Only a lead cell has a character: the others are blank or the placeholder.
            static constexpr char blank[] = {'.', ' ', '.'};
            static_assert(static_cast<int>(CellKind::Continuation) == 1);
            *out++ = c.Char ? static_cast<char>(c.Char) : blank[static_cast<int>(c.Kind)];
            continue;
        }
        out = PutUtf8(out, c.Char);
        // A wide character takes the next cell's column too.
        if (c.Wide && k + 1 < count && cells[k + 1].Kind == CellKind::Continuation)
            ++k;
    }
    if (missing > 0)
        out = Spaces(out, missing);
    *out++ = '\n';
    return out;
}

// The decoded line of UTF-8 written from its bytes as FormatDecodedLine writes its cells:
// left is the bytes readable from bytes[0], the look-ahead included; owed the continuation
// cells of a character begun on the line before, updated for the next line.
char* Utf8DumpFormatter::FormatUtf8Line(char* out, Long offset, const std::uint8_t* bytes, int count,
                                        std::size_t left, int& owed) const {
    const int missing = Fmt.BytesPerLine - count;
    out = FormatOffset(out, offset);
    for (int k = 0; k < count; ++k)
        out = Put(out, Pairs[bytes[k]], 3);
    if (missing > 0)
        out = Spaces(out, 3 * missing);
    out = Put(out, Word("    "), 2);
    int k = std::min(owed, count);
    out = Spaces(out, k);
    owed -= k;
    while (k < count) {
        const std::uint8_t b = bytes[k];
        *out = AloneChars[b]; // the placeholder too for a lead byte that does not decode
        // One test for both: a lead byte not followed by a continuation byte does not
        // decode, which is most of them in bytes that are not text.
        const std::size_t rest = left - static_cast<std::size_t>(k);
        const std::uint8_t next = rest > 1 ? bytes[k + 1] : 0;
        if (!(Utf8Leads[b] & ((next & 0xC0) == 0x80))) {
            ++out;
            ++k;
            continue;
        }
        const TextDecoder::Step s = TextDecoder::Utf8At(bytes + k, rest);
        if (!s.Decoded) {
            ++out;
            ++k;
            continue;
        }
        const CharForm form = FormOf(s.Char);
        if (form.Visible) {
            // A valid sequence is the character's own UTF-8.
            std::memcpy(out, bytes + k, static_cast<std::size_t>(s.Length));
            out += s.Length;
        } else {
            ++out;
        }
        const int end = k + s.Length;
        k = std::min(end, count);
        owed = end - k;
        // A wide character takes the next cell's column too; its other cells are blank.
        const int blanks = k - (end - s.Length) - 1 - (form.Visible && form.Wide ? 1 : 0);
        if (blanks > 0)
            out = Spaces(out, blanks);
    }
    if (missing > 0)
        out = Spaces(out, missing);
    *out++ = '\n';
    return out;
}

char* Utf8DumpFormatter::FormatLines(char* out, Long offset, const std::uint8_t* bytes,
                                     std::size_t size, std::size_t before,
                                     std::size_t count) const {
    if (!Decoder)
        return FormatLines(out, offset, bytes + before, count);
    if (Utf8Direct) {
        // A character begun before the first line: its cells there are continuation cells.
        DecodedCell head[3];
        const std::size_t look = std::min<std::size_t>(3, count);
        Decoder->Decode(bytes, size, offset - static_cast<Long>(before), before, before + look, head);
        int owed = 0;
        while (owed < static_cast<int>(look) && head[owed].Kind == CellKind::Continuation)
            ++owed;
        const auto n = static_cast<std::size_t>(Fmt.BytesPerLine);
        for (std::size_t at = 0; at < count; at += n) {
            const auto inLine = static_cast<int>(std::min(n, count - at));
            out = FormatUtf8Line(out, offset + static_cast<Long>(at), bytes + before + at, inLine,
                                 size - before - at, owed);
        }
        return out;
    }
    // Decoded a few thousand bytes of whole lines at a time, into cells each thread keeps:
    // they stay in the cache and never need fresh pages.
    const auto n = static_cast<std::size_t>(Fmt.BytesPerLine);
    const std::size_t block = n * std::max<std::size_t>(1, DecodeBlock / n);
    thread_local std::vector<DecodedCell> cells;
    if (cells.size() < block)
        cells.resize(block);
    const Long origin = offset - static_cast<Long>(before);
    for (std::size_t first = 0; first < count; first += block) {
        const std::size_t inBlock = std::min(block, count - first);
        Decoder->Decode(bytes, size, origin, before + first, before + first + inBlock, cells.data());
        for (std::size_t at = 0; at < inBlock; at += n) {
            const auto inLine = static_cast<int>(std::min(n, inBlock - at));
            out = FormatDecodedLine(out, offset + static_cast<Long>(first + at),
                                    bytes + before + first + at, cells.data() + at, inLine);
        }
    }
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
