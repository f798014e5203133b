/*
 * Turns a pattern into two forms of one case rule: a byte-wise fold table, coarse enough for a
 * quick scan for candidates, and a list of characters with their other-case bytes for the exact
 * check. The constructor decodes the pattern, encodes the other case of its letters and joins the
 * byte values that meet at equal positions. Whatever Matches accepts also folds to the folded
 * pattern, so the coarse scan drops no match.
 */
#include "search/CaseUnits.h"

#include "encoding/CharWidth.h"
#include "encoding/TextDecoder.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

bool Unicode(EncodingFamily f) {
    return f == EncodingFamily::Utf8 || f == EncodingFamily::Utf16Le ||
           f == EncodingFamily::Utf16Be || f == EncodingFamily::Utf32Le ||
           f == EncodingFamily::Utf32Be;
}

bool AsciiLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

CaseUnits::CaseUnits(const TextDecoder& decoder, const std::vector<std::uint8_t>& pattern)
    : Bytes(pattern) {
    // A union-find over the byte values, each its own root at first. For "É" in UTF-8, C3 89
    // against C3 A9, C3 stays alone and A9 is hung under 89.
    std::array<int, 256> root{};
    std::iota(root.begin(), root.end(), 0);
    const auto find = [&root](int b) {
        while (root[static_cast<std::size_t>(b)] != b)
            b = root[static_cast<std::size_t>(b)];
        return b;
    };
    const EncodingFamily family = decoder.Family();
    if (family != EncodingFamily::Stateful && !pattern.empty()) {
        std::vector<DecodedCell> cells(pattern.size());
        decoder.Decode(pattern.data(), pattern.size(), 0, 0, pattern.size(), cells.data());
        for (std::size_t at = 0; at < cells.size(); ++at) {
            const DecodedCell& cell = cells[at];
            if (cell.Kind != CellKind::Lead || cell.Char == 0)
                continue;
            const char32_t other = OtherCase(cell.Char);
            if (other == cell.Char ||
                !(family == EncodingFamily::SingleByte || Unicode(family) || AsciiLetter(cell.Char)))
                continue;
            std::string bytes;
            char32_t bad = 0;
            // An other case of another length is dropped, because Matches compares windows of the
            // pattern's fixed size.
            if (!decoder.Encode(std::u32string(1, other), bytes, bad) || bytes.size() != cell.Length)
                continue;
            Unit unit{static_cast<int>(at), cell.Length, {bytes.begin(), bytes.end()}};
            for (int k = 0; k < unit.Length; ++k) {
                // Lower roots win, so a class's image is its lowest byte.
                const int a = find(pattern[at + static_cast<std::size_t>(k)]);
                const int b = find(unit.Other[static_cast<std::size_t>(k)]);
                root[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
            }
            Units.push_back(std::move(unit));
        }
    }
    for (std::size_t b = 0; b < 256; ++b)
        Table.Map[b] = static_cast<std::uint8_t>(find(static_cast<int>(b)));
    // Bytes come in ascending order, so FirstPreimage gets the class's lowest byte, which is its
    // image, and SecondPreimage ends with the highest of a larger class.
    for (std::size_t b = 0; b < 256; ++b) {
        const std::uint8_t image = Table.Map[b];
        (Table.Preimages[image]++ == 0 ? Table.FirstPreimage : Table.SecondPreimage)[image] =
            static_cast<std::uint8_t>(b);
    }
    Folded = Bytes;
    for (std::uint8_t& b : Folded)
        b = Table.Map[b];
}

bool CaseUnits::Matches(const std::uint8_t* window) const {
    std::size_t at = 0;
    for (const Unit& u : Units) {
        const auto from = static_cast<std::size_t>(u.At);
        // The bytes before this character match exactly.
        if (std::memcmp(window + at, Bytes.data() + at, from - at) != 0)
            return false;
        const auto n = static_cast<std::size_t>(u.Length);
        if (std::memcmp(window + from, Bytes.data() + from, n) != 0 &&
            std::memcmp(window + from, u.Other.data(), n) != 0)
            return false;
        at = from + n;
    }
    // The tail after the last listed character; without any, this compares the whole pattern.
    return std::memcmp(window + at, Bytes.data() + at, Bytes.size() - at) == 0;
}
