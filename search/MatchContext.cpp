#include "search/MatchContext.h"

#include <algorithm>

MatchContext ReadMatchContext(const ReadOnlyFile& file, Long offset, int m, int around) {
    MatchContext c;
    c.First = std::max<Long>(0, offset - around);
    c.MatchAt = static_cast<int>(offset - c.First);
    c.Bytes.resize(static_cast<std::size_t>(c.MatchAt + m + around));
    const Long got = file.ReadAt(c.First, c.Bytes.data(), c.Bytes.size());
    c.Bytes.resize(static_cast<std::size_t>(std::max<Long>(0, got)));
    c.MatchLength = std::clamp(static_cast<int>(c.Bytes.size()) - c.MatchAt, 0, m);
    if (c.MatchLength == 0)
        c = {};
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
