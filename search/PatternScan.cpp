/*
 * Folds letter case in buffers, makes a lookup table of that folding for each character set, and
 * turns hexadecimal text into pattern bytes. The tables come from running FoldCase over all 256
 * byte values, so both ways of folding agree.
 */
#include "search/PatternScan.h"

#include "core/Helpers.h"
#include "platform/CharSet.h"

#include <utility>

namespace {

FoldTable MakeFoldTable(bool isAnsi) {
    FoldTable t{};
    for (std::size_t b = 0; b < 256; ++b)
        t.Map[b] = static_cast<std::uint8_t>(b);
    FoldCase(t.Map.data(), t.Map.size(), isAnsi);
    for (std::size_t b = 0; b < 256; ++b) {
        // Bytes come in ascending order, so the lowest is stored first: in the OEM table 0x61 gets
        // 0x41, then 0x61. No byte maps to 0x41, so its count stays 0 and its other entries mean
        // nothing.
        const std::uint8_t image = t.Map[b];
        (t.Preimages[image]++ == 0 ? t.FirstPreimage : t.SecondPreimage)[image] =
            static_cast<std::uint8_t>(b);
    }
    return t;
}

} // namespace

std::size_t FoldOemCase(std::uint8_t* buffer, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (buffer[i] >= 'A' && buffer[i] <= 'Z')
            buffer[i] |= 0x20;
    return count;
}

void FoldCase(std::uint8_t* buffer, std::size_t count, bool isAnsi) {
    if (isAnsi)
        AnsiLowerBuff(buffer, count);
    else
        FoldOemCase(buffer, count);
}

const FoldTable& FoldTableFor(bool isAnsi) {
    static const FoldTable ansi = MakeFoldTable(true);
    static const FoldTable oem = MakeFoldTable(false);
    return isAnsi ? ansi : oem;
}

bool PatternFromHex(std::string_view hex, std::vector<std::uint8_t>& pattern) {
    if (hex.size() < 2 || hex.size() > 2 * MaxPatternLength || hex.size() % 2 != 0)
        return false;
    // Collected apart from pattern, since "414G" fails only at its second pair.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t k = 0; k < hex.size(); k += 2) {
        std::int32_t value = 0;
        // HexToLong stops at a NUL; a pair must be two real digits.
        if (hex[k] == '\0' || hex[k + 1] == '\0' || !HexToLong(hex.substr(k, 2), value))
            return false;
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    pattern = std::move(bytes);
    return true;
}
