#pragma once
// What a list of matches shows of each: the bytes around the match, as hexadecimal pairs
// with the match in brackets and as the characters of the window's character set. The
// Matches window and hexlark-cli find --context show the same text.

#include "core/File.h"
#include "core/Helpers.h"
#include "platform/CharSet.h"

#include <cstdint>
#include <string>
#include <vector>

class TextDecoder;

// The bytes around the match of m bytes at offset: up to `around` before it and after it,
// as far as the file reaches.
struct MatchContext {
    Long First = 0; // the offset of Bytes[0]
    std::vector<std::uint8_t> Bytes;
    int MatchAt = 0; // where the match starts in Bytes
    int MatchLength = 0;
    // In a text encoding: Bytes with what decoding them needs before and after them, as far
    // as the file has it, and where Bytes start in them.
    std::vector<std::uint8_t> Decoding;
    std::size_t DecodingFrom = 0;
};

// Read through a file already open; an empty context when the read fails. With a decoder,
// the bytes around the context that decoding it needs are read too.
MatchContext ReadMatchContext(const ReadOnlyFile& file, Long offset, int m, int around,
                              const TextDecoder* decoder = nullptr);

// "3a 20 [41 42] 0d": each byte as two digits of the table, the match in brackets.
std::string ContextHex(const MatchContext& c, const char* hexDigits);

// The characters of the bytes as UTF-8, as the character column shows them: a byte the
// font does not draw shows as ".".
std::string ContextChars(const MatchContext& c, const CharSet& set);
// The same in a text encoding, cell for cell as a window in it shows them (see ColumnText).
std::string ContextChars(const MatchContext& c, const TextDecoder& decoder);
