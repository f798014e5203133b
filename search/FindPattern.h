#pragma once
// The Find dialog's two forms of one pattern: characters of the window's character set,
// one byte each, and the hexadecimal digits of those bytes; and the start modes of Find
// Again and Reverse Find Again.

#include "platform/CharSet.h"
#include "search/SearchEngine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Two digits for each byte, high digit first, from the digit table.
std::string HexOfBytes(const std::vector<std::uint8_t>& bytes, const char* hexDigits);

// The text the Text field shows for the bytes: each byte's character, up to the first
// byte 0. A byte the set has no character for shows as the replacement character.
std::u16string TextOfBytes(const std::vector<std::uint8_t>& bytes, const CharSet& set);

// The byte each character of the Text field stands for; the text holds only characters
// of the set (KeepOnly with InCharSet).
std::vector<std::uint8_t> BytesOfText(std::u16string_view text, const CharSet& set);
bool InCharSet(char16_t c, const CharSet& set);

// The hexadecimal digits of text in the digit case of the Lowercase Hex option.
std::string HexInCase(std::string_view hex, bool lower);

// The start mode of Find Again (reverse false) or Reverse Find Again (true) after a Find
// that started from findFrom: Find Again keeps the direction and goes on from the mark,
// Reverse Find Again goes the other way from it.
SearchFrom FindAgainFrom(SearchFrom findFrom, bool reverse);
