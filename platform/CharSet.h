#pragma once
// The two byte character sets a dump can be shown in: Windows-1252 for the ANSI fonts
// and code page 437 for the OEM Terminal font.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum class CharSetKind { Ansi, Oem };

struct CharSet {
    CharSetKind Kind;
    std::uint8_t FirstChar; // lowest code the font draws; lower codes show as "."
    std::uint8_t LastChar;
    // The Unicode character for every byte; 0 where the set has no character.
    std::array<char32_t, 256> ToUnicode;

    // The character a byte shows as in the character column: the byte's own glyph for
    // highlighted cells (Glyph), or with out-of-range and undefined codes as "." (Cell).
    char32_t Glyph(std::uint8_t b) const { return ToUnicode[b] ? ToUnicode[b] : U'.'; }
    bool InRange(std::uint8_t b) const { return b >= FirstChar && b <= LastChar; }

    // The byte for a Unicode character, or -1 when the set has none. Only the codes the
    // font draws count: the symbols below them are for showing control bytes.
    int FromUnicode(char32_t c) const;
};

const CharSet& AnsiCharSet();
const CharSet& OemCharSet();
inline const CharSet& CharSetFor(bool isAnsi) {
    return isAnsi ? AnsiCharSet() : OemCharSet();
}

// The ANSI lower-case map: A-Z and the accented capitals of Windows-1252 to their small
// letters; every other byte maps to itself.
std::uint8_t AnsiLower(std::uint8_t b);
void AnsiLowerBuff(std::uint8_t* buf, std::size_t n);

// Appends a Unicode character as UTF-8.
void AppendUtf8(std::string& out, char32_t c);
// Bytes of the given set as UTF-8 text, for standard output and for Qt strings.
std::string BytesToUtf8(std::string_view bytes, const CharSet& set);
