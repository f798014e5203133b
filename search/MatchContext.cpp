/*
 * Reads the bytes around a match and writes them out as hexadecimal digits or characters.
 * ReadMatchContext makes a single read and keeps what it got; ContextHex and both forms of
 * ContextChars work from that result and do not touch the file.
 */
#include "search/MatchContext.h"

#include "encoding/TextDecoder.h"
#include "view/DecodedColumn.h"

#include <algorithm>

MatchContext ReadMatchContext(const ReadOnlyFile& file, Long offset, int m, int around,
                              const TextDecoder* decoder) {
    MatchContext c;
    c.First = std::max<Long>(0, offset - around);
    // Less than around when the match is near the start: at offset 1 with around 3, First is 0 and
    // MatchAt 1.
    c.MatchAt = static_cast<int>(offset - c.First);
    // One read for the context and what decoding it needs around it.
    const Long before = decoder ? std::min<Long>(decoder->LookBack(), c.First) : 0;
    const int after = decoder ? decoder->LookAhead() : 0;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(before + c.MatchAt + m + around + after));
    const Long got = std::max<Long>(0, file.ReadAt(c.First - before, bytes.data(), bytes.size()));
    // When the read ends before First, from equals got, so the subtraction below gives 0 instead
    // of wrapping.
    const auto from = static_cast<std::size_t>(std::min(before, got));
    const auto context = std::min<std::size_t>(static_cast<std::size_t>(got) - from,
                                               static_cast<std::size_t>(c.MatchAt + m + around));
    c.Bytes.assign(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(from + context));
    // A match cut off by the end of the file counts only as far as it was read. When nothing was
    // read the difference is 0 or less and clamps to 0, which gives the empty result.
    c.MatchLength = std::clamp(static_cast<int>(c.Bytes.size()) - c.MatchAt, 0, m);
    if (c.MatchLength == 0)
        return {};
    if (decoder) {
        // Cut to what was read, or the zeros that filled the vector would be decoded as file
        // content.
        bytes.resize(static_cast<std::size_t>(got));
        c.Decoding = std::move(bytes);
        c.DecodingFrom = from;
    }
    return c;
}

std::string ContextHex(const MatchContext& c, const char* hexDigits) {
    std::string out;
    out.reserve(3 * c.Bytes.size() + 2);
    const auto end = static_cast<std::size_t>(c.MatchAt + c.MatchLength);
    for (std::size_t i = 0; i < c.Bytes.size(); ++i) {
        if (i > 0)
            out += ' ';
        if (i == static_cast<std::size_t>(c.MatchAt))
            out += '[';
        out += hexDigits[c.Bytes[i] >> 4];
        out += hexDigits[c.Bytes[i] & 0xF];
        if (i + 1 == end)
            out += ']';
    }
    return out;
}

std::string ContextChars(const MatchContext& c, const CharSet& set) {
    std::string out;
    for (const std::uint8_t b : c.Bytes)
        AppendUtf8(out, set.InRange(b) ? set.Glyph(b) : U'.');
    return out;
}

std::string ContextChars(const MatchContext& c, const TextDecoder& decoder) {
    // A context read without the decoder is decoded from its own bytes.
    const bool around = !c.Decoding.empty();
    const std::vector<std::uint8_t>& bytes = around ? c.Decoding : c.Bytes;
    const std::size_t from = around ? c.DecodingFrom : 0;
    std::vector<DecodedCell> cells(c.Bytes.size());
    // First - from is the file offset of bytes[0]; one cell is made for each byte of the context.
    decoder.Decode(bytes.data(), bytes.size(), c.First - static_cast<Long>(from), from,
                   from + c.Bytes.size(), cells.data());
    return ColumnText(ColumnCells(cells.data(), static_cast<int>(cells.size())));
}
