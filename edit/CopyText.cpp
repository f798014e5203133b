#include "edit/CopyText.h"

#include "core/OffsetMath.h"
#include "encoding/TextDecoder.h"
#include "view/DecodedColumn.h"
#include "view/OffsetText.h"

#include <vector>

namespace {

// "54 68 65": pairs separated by single spaces, nothing after the last.
std::string HexPairs(const std::uint8_t* bytes, std::size_t count, const char* digits) {
    std::string out(count > 0 ? 3 * count - 1 : 0, ' ');
    for (std::size_t i = 0; i < count; ++i)
        ByteToHex(&out[3 * i], bytes[i], digits);
    return out;
}

// As the character column shows them: the font's glyph inside its range, "." outside it.
std::string Characters(const std::uint8_t* bytes, std::size_t count, const CharSet& set) {
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        AppendUtf8(out, set.InRange(bytes[i]) ? set.Glyph(bytes[i]) : U'.');
    return out;
}

// Twelve bytes a row, as a header generated from a file would hold them.
std::string CArray(const std::uint8_t* bytes, std::size_t count, const char* digits) {
    constexpr std::size_t PerRow = 12;
    std::string out = "unsigned char data[" + std::to_string(count) + "] = {\n";
    for (std::size_t i = 0; i < count; ++i) {
        out += i % PerRow == 0 ? "    " : " ";
        out += "0x";
        char pair[2];
        ByteToHex(pair, bytes[i], digits);
        out.append(pair, 2);
        if (i + 1 < count)
            out += ',';
        if (i % PerRow == PerRow - 1 || i + 1 == count)
            out += '\n';
    }
    return out + "};\n";
}

// Whole lines as the window draws them, each ending in a line break.
std::string DumpLines(const DumpState& w, const CopyStyle& style, Long from,
                      const std::uint8_t* bytes, std::size_t count) {
    const CharSet& set = CharSetFor(w.ViewFont.IsAnsi);
    LineFormat format;
    format.BytesPerLine = w.BytesPerLine;
    format.OffsetDigits = w.OffsetDigits;
    format.HexOffsets = style.HexOffsets;
    format.HexDigits = style.HexDigits;
    format.FirstChar = set.FirstChar;
    format.LastChar = set.LastChar;
    const DumpLineFormatter formatter(format);
    std::vector<char> line(static_cast<std::size_t>(format.LineChars()));
    const auto n = static_cast<std::size_t>(format.BytesPerLine);
    // In a text encoding the character column is the decoded one; the bytes read are the
    // lines', so a character begun before them shows as continuation cells, as a window
    // that shows these lines first would.
    std::vector<DecodedCell> cells(style.Decoder ? count : 0);
    if (style.Decoder)
        style.Decoder->Decode(bytes, count, from, 0, count, cells.data());
    std::string out;
    for (std::size_t at = 0; at < count; at += n) {
        const auto inLine = static_cast<int>(count - at < n ? count - at : n);
        formatter.FormatLine(line.data(), from + static_cast<Long>(at), bytes + at, inLine);
        if (!style.Decoder) {
            out += BytesToUtf8(std::string_view(line.data(), line.size()), set);
        } else {
            const auto chars = static_cast<std::size_t>(format.CharColumn(0));
            out += BytesToUtf8(std::string_view(line.data(), chars), set);
            out += ColumnText(ColumnCells(cells.data() + at, inLine));
            out.append(n - static_cast<std::size_t>(inLine), ' ');
        }
        out += '\n';
    }
    return out;
}

} // namespace

CopyRange CopyRangeOf(CopyFormat format, const DumpState& w) {
    switch (format) {
    case CopyFormat::Offset: return {w.MarkOffset, 0};
    case CopyFormat::Dump: {
        if (w.BytesPerLine <= 0 || w.MarkLength <= 0)
            return {w.MarkOffset, 0};
        const Long first = w.MarkOffset - w.MarkOffset % w.BytesPerLine;
        const Long last = w.MarkOffset + (w.MarkLength - 1);
        return {first, AddOrTop(last - last % w.BytesPerLine - first, w.BytesPerLine)};
    }
    case CopyFormat::Hex:
    case CopyFormat::Text:
    case CopyFormat::CArray: break;
    }
    return {w.MarkOffset, w.MarkLength};
}

std::string CopyTextOf(CopyFormat format, const DumpState& w, const CopyStyle& style,
                       const std::uint8_t* bytes, std::size_t count) {
    switch (format) {
    case CopyFormat::Hex: return HexPairs(bytes, count, style.HexDigits);
    case CopyFormat::Text:
        // The decoded text, its line ends and tabs as they are; bytes that do not decode
        // as U+FFFD.
        if (style.Decoder)
            return style.Decoder->ToUtf8(bytes, count, w.MarkOffset);
        return Characters(bytes, count, CharSetFor(w.ViewFont.IsAnsi));
    case CopyFormat::CArray: return CArray(bytes, count, style.HexDigits);
    case CopyFormat::Offset:
        return OffsetEntryText(w.MarkOffset, style.HexOffsets, w.OffsetDigits, style.HexDigits);
    case CopyFormat::Dump: return DumpLines(w, style, CopyRangeOf(format, w).From, bytes, count);
    }
    return {};
}
