#pragma once
// Small helpers shared by every subsystem: the offset type, path shortening, and
// conversions between numbers and hexadecimal digits.

#include <cstdint>
#include <string>
#include <string_view>

// File offsets, sizes and line numbers. Files beyond 2 GiB are ordinary, so every
// position in the program is a signed 64-bit value.
using Long = std::int64_t;

// The digit table that all hexadecimal output takes its characters from; its case
// follows the Lowercase Hex option.
struct HexTable {
    char Digits[17] = "0123456789ABCDEF";
    void SetLowerCase(bool lower);
};

// The length in bytes of the UTF-8 character at s[at]; a byte that does not start a
// well-formed character counts as a character of one byte, as it is shown.
std::size_t Utf8CharLength(std::string_view s, std::size_t at);

// Decodes the UTF-8 character at s[at] into c and moves at past it; false, with at
// past the offending byte, where no well-formed character starts there.
bool Utf8Decode(std::string_view s, std::size_t& at, char32_t& c);

// The text with every byte that a screen or a terminal could take for a control (C0 and
// C1 control characters, DEL, bytes that are not UTF-8) written as \xNN, so that a file
// name shows on one line, as it is spelled, and cannot move a terminal's cursor or
// retitle its window. Shortening comes first, so that no escape is cut.
std::string EscapeControls(std::string_view text);

// Fits Src into MaxLen characters by replacing the middle with "/..." at a directory
// boundary. The result never exceeds MaxLen characters, whatever the input, and is never
// cut inside one. Characters are UTF-8; a byte that is not part of one counts as one.
std::string ShortenPath(std::string_view Src, std::size_t MaxLen);

// On a tie both give the first argument.
constexpr Long LongMin(Long A, Long B) {
    return B < A ? B : A;
}
constexpr Long LongMax(Long A, Long B) {
    return B > A ? B : A;
}

// Writes exactly Digits hexadecimal digits of Value, most significant first; digits
// past the sixteenth are "0". Writes no terminator; Digits <= 0 writes nothing.
void LongToHex(char* Dst, std::uint64_t Value, int Digits, const char* Table);

// Writes the two digits of B, high nibble first. Writes no terminator.
inline void ByteToHex(char* Dst, std::uint8_t B, const char* Table) {
    Dst[0] = Table[B >> 4];
    Dst[1] = Table[B & 15];
}

// Parses at most the first eight characters as hexadecimal digits (either case) into a
// signed 32-bit value; an empty text gives 0. Any other character fails with Value 0.
bool HexToLong(std::string_view Text, std::int32_t& Value);

// A non-negative number in decimal, or in hexadecimal after "0x"; false for anything
// else, and for values past the largest offset. Offsets and counts on command lines.
bool ParseNumber(std::string_view text, Long& value);

// Why a text is not such a number from low to high, to end a message: "give decimal
// digits, or hexadecimal after 0x", or that the number is too large (too small) with the
// largest (smallest) allowed. Empty, with the number in value, when it is one.
std::string NumberMistake(std::string_view text, Long low, Long high, Long& value);
