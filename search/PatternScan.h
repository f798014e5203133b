#pragma once
// Finding a byte pattern inside one block, the letter-case folding that a search without
// match case applies to the pattern and to every block, and the pattern from its
// hexadecimal text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

inline constexpr int MaxPatternLength = 32;

// Index (from 0) of the leftmost occurrence of the m-byte pattern in the n-byte block,
// or -1 when there is none (also for m = 0, m > MaxPatternLength or n < m). A search of
// many blocks makes a PatternScanner once instead.
int ScanForward(const std::uint8_t* pattern, int m, const std::uint8_t* block, int n);
// Index of the first byte of the rightmost occurrence, or -1.
int ScanBackward(const std::uint8_t* pattern, int m, const std::uint8_t* block, int n);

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

// ScanForward and ScanBackward of the block as fold maps it, the block itself unchanged:
// the same index as folding a copy of the block and scanning that. The pattern must
// already be folded.
int ScanForwardFolded(const std::uint8_t* pattern, int m, const std::uint8_t* block, int n,
                      const FoldTable& fold);
int ScanBackwardFolded(const std::uint8_t* pattern, int m, const std::uint8_t* block, int n,
                       const FoldTable& fold);

// The bytes of a hexadecimal text of 2 to 64 digits, an even count, in either case: digit
// pair k gives byte k. False, with pattern unchanged, for any other text.
bool PatternFromHex(std::string_view hex, std::vector<std::uint8_t>& pattern);
