/*
 * Converts a search pattern between bytes, hexadecimal digits and characters of a given set, and
 * works out the direction for a repeated search; the functions keep no state between calls.
 */
#include "search/FindPattern.h"

#include "core/Helpers.h"

std::string HexOfBytes(const std::vector<std::uint8_t>& bytes, const char* hexDigits) {
    // Sized up front because the digits are written in place: byte i fills positions 2i and 2i +
    // 1.
    std::string out(2 * bytes.size(), '0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        ByteToHex(&out[2 * i], bytes[i], hexDigits);
    return out;
}

std::u16string TextOfBytes(const std::vector<std::uint8_t>& bytes, const CharSet& set) {
    std::u16string out;
    for (const std::uint8_t b : bytes) {
        if (b == 0)
            break;
        const char32_t c = set.ToUnicode[b];
        // Both sets lie wholly in the basic plane.
        out.push_back(c ? static_cast<char16_t>(c) : u'\uFFFD');
    }
    return out;
}

// The character 0 is refused because TextOfBytes ends the text at a byte 0.
bool InCharSet(char16_t c, const CharSet& set) {
    return c != 0 && set.FromUnicode(c) > 0;
}

std::vector<std::uint8_t> BytesOfText(std::u16string_view text, const CharSet& set) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size());
    for (const char16_t c : text)
        if (const int b = set.FromUnicode(c); b > 0)
            out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

std::string HexInCase(std::string_view hex, bool lower) {
    std::string out(hex);
    for (char& c : out) {
        if (lower && c >= 'A' && c <= 'F')
            c = static_cast<char>(c - 'A' + 'a');
        else if (!lower && c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

SearchFrom FindAgainFrom(SearchFrom findFrom, bool reverse) {
    const bool forward = findFrom == SearchFrom::Beginning || findFrom == SearchFrom::CurrentForward;
    // Reverse flips the direction: after a search from End, forward is false, so reverse true
    // gives CurrentForward.
    return forward != reverse ? SearchFrom::CurrentForward : SearchFrom::CurrentBackward;
}
