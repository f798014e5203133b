#pragma once
// Decoding the bytes of a file in a text encoding, cell by cell: for every byte, whether a
// character starts there (its lead cell), continues one that started before (a
// continuation cell) or does not decode. Decoding of a range starts far enough before it
// to know where its characters start, so a character split by a line end shows on the
// line where it starts and as continuation cells on the next.
//
// The decoders of the Unicode encodings are our own; every other encoding goes through
// iconv, a single-byte one once, into a table of its 256 characters.

#include "core/Helpers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class CellKind : std::uint8_t { Lead, Continuation, Undecoded };

struct DecodedCell {
    CellKind Kind = CellKind::Undecoded;
    bool Wide = false;       // lead: an East Asian wide character, drawn over two cells
    std::uint8_t Length = 1; // lead: the bytes the character takes
    std::uint8_t Spare = 0;  // fills the cell out, so a cell is copied as one word
    char32_t Char = 0;       // lead: the character; 0 for one with no visible form

    bool operator==(const DecodedCell&) const = default;
};

enum class EncodingFamily { Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be, SingleByte, MultiByte, Stateful };

class TextDecoder {
public:
    // The decoder of an encoding iconv knows by that name, or null.
    static std::unique_ptr<TextDecoder> Open(std::string_view name);
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    const std::string& Name() const { return EncodingName; }
    EncodingFamily Family() const { return Kind; }
    // The most bytes a character takes.
    int MaxLength() const { return MaxChar; }
    // How far before a range decoding may need to look to find where its characters
    // start, and how far after it to finish the last one.
    int LookBack() const;
    int LookAhead() const { return MaxChar - 1; }

    // The cells of data[from .. to), where data holds size bytes from file offset origin:
    // the look-back and look-ahead the range needs, as far as the file has them. out
    // receives to - from cells.
    void Decode(const std::uint8_t* data, std::size_t size, Long origin, std::size_t from,
                std::size_t to, DecodedCell* out) const;

    // The text of the bytes, as UTF-8: each character decoded, each byte that does not
    // decode as U+FFFD. Characters with no visible form are kept as they are.
    std::string ToUtf8(const std::uint8_t* data, std::size_t size, Long origin) const;

    // The bytes of the text (UTF-32) in this encoding; false, with the offending
    // character in bad, when the encoding cannot hold one of its characters.
    bool Encode(std::u32string_view text, std::string& bytes, char32_t& bad) const;

    struct Step {
        int Length = 1;    // bytes taken; 1 for a byte that does not decode
        char32_t Char = 0; // the character
        bool Decoded = false;
    };
    // The UTF-8 character at p, reading at most left bytes. Inline: a dump that writes
    // UTF-8 straight from the bytes calls it for every lead byte.
    static Step Utf8At(const std::uint8_t* p, std::size_t left);

private:
    TextDecoder() = default;
    Step Next(const std::uint8_t* data, std::size_t size, std::size_t at) const;
    Step Converted(const std::uint8_t* data, std::size_t size, std::size_t at) const;
    std::size_t SyncPoint(const std::uint8_t* data, Long origin, std::size_t from) const;
    void SetByteCells();

    std::string EncodingName;
    EncodingFamily Kind = EncodingFamily::Utf8;
    int MaxChar = 4;
    // Per byte: its character (single-byte and multibyte encodings), whether it decodes
    // alone, and whether a character always starts after it.
    enum class ByteRole : std::uint8_t { Char, Invalid, Lead };
    std::array<char32_t, 256> Chars{};
    std::array<ByteRole, 256> Roles{};
    std::array<bool, 256> EndsChar{};
    // Per byte where a character starts: whether it is all of one (or a byte that does not
    // decode), as ASCII is in UTF-8, and its cell then. Runs of them are decoded by lookup.
    std::array<bool, 256> Alone{};
    std::array<DecodedCell, 256> ByteCells{};
    bool AnyAlone = false;
    // Stateless multibyte encodings: the character of each lead byte followed by each
    // byte, from a row per lead byte (PairRow, 0 for none), or one of the two marks below.
    static constexpr char32_t PairInvalid = 0xFFFFFFFF, PairLonger = 0xFFFFFFFE;
    std::array<std::uint16_t, 256> PairRow{};
    std::vector<std::array<char32_t, 256>> Pairs;
    void* ToUnicode = nullptr;   // iconv descriptors, kept for the decoder's life
    void* FromUnicode = nullptr;
};

inline TextDecoder::Step TextDecoder::Utf8At(const std::uint8_t* p, std::size_t left) {
    const std::uint8_t b = p[0];
    if (b < 0x80)
        return {1, b, true};
    const auto more = [p](int i) { return (p[i] & 0xC0) == 0x80; };
    const auto bits = [p](int i) { return static_cast<char32_t>(p[i] & 0x3F); };
    if (b >= 0xE0 && b <= 0xEF) { // the common case of East Asian text first
        if (left < 3 || !more(1) || !more(2))
            return {};
        const char32_t c = static_cast<char32_t>(b & 0x0F) << 12 | bits(1) << 6 | bits(2);
        if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
            return {};
        return {3, c, true};
    }
    if (b >= 0xC2 && b <= 0xDF) {
        if (left < 2 || !more(1))
            return {};
        return {2, static_cast<char32_t>(b & 0x1F) << 6 | bits(1), true};
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (left < 4 || !more(1) || !more(2) || !more(3))
            return {};
        const char32_t c = static_cast<char32_t>(b & 0x07) << 18 | bits(1) << 12 | bits(2) << 6 | bits(3);
        if (c < 0x10000 || c > 0x10FFFF)
            return {};
        return {4, c, true};
    }
    return {};
}

// The name iconv is given for the ones the program spells its own way; empty for none.
std::string NormalisedEncoding(std::string_view name);
