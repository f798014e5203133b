#pragma once
// The longest pattern, the letter-case folding that a search without match case applies
// to the pattern and to every block, and the pattern from its hexadecimal text. A
// PatternScanner finds the pattern in the blocks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

inline constexpr int MaxPatternLength = 32;

// In place: the capitals A to Z become small letters; every other byte stays as it is,
// the accented capitals of code page 437 included. Returns count.
std::size_t FoldOemCase(std::uint8_t* buffer, std::size_t count);

// Folds in place the way a search without match case does for the window's character
// set: AnsiLowerBuff for the ANSI fonts, FoldOemCase for the OEM font.
void FoldCase(std::uint8_t* buffer, std::size_t count, bool isAnsi);

// FoldCase as a byte map, so that blocks can be compared folded without being rewritten,
// and its inverse, which a scanner probes blocks by: for each value, how many bytes map to
// it and the lowest two of them. Made once per character set, as searches are many.
struct FoldTable {
    std::array<std::uint8_t, 256> Map;
    std::array<std::uint8_t, 256> Preimages;
    std::array<std::uint8_t, 256> FirstPreimage;
    std::array<std::uint8_t, 256> SecondPreimage;
};
const FoldTable& FoldTableFor(bool isAnsi);

// The bytes of a hexadecimal text of 2 to 64 digits, an even count, in either case: digit
// pair k gives byte k. False, with pattern unchanged, for any other text.
bool PatternFromHex(std::string_view hex, std::vector<std::uint8_t>& pattern);
