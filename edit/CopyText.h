#pragma once
// The text that Edit's copy commands put on the clipboard for the marked bytes: hexadecimal
// pairs, the characters the window shows, a C array, the mark's offset, or the dump lines.

#include "core/DumpState.h"
#include "platform/CharSet.h"
#include "view/DumpLine.h"

#include <cstddef>
#include <cstdint>
#include <string>

enum class CopyFormat { Hex, Text, CArray, Offset, Dump };

// The most marked bytes one copy takes. The clipboard holds text, which the program that
// pastes it takes whole: a mebibyte is three as hexadecimal pairs, about five as dump
// lines and six as a C array, as much as an editor or a terminal takes in at once, and it
// is read in one go. A whole large file is better seen with hexlark-cli dump.
inline constexpr Long CopyLimit = Long{1} << 20;

// The bytes a copy reads: the marked ones, or for a dump the whole lines that hold them;
// none for the offset.
struct CopyRange {
    Long From = 0;
    Long Count = 0;
};
CopyRange CopyRangeOf(CopyFormat format, const DumpState& w);

// The options the window's text follows; its lines and its character set are its own.
class TextDecoder;

struct CopyStyle {
    const char* HexDigits = "0123456789ABCDEF";
    bool HexOffsets = false;
    // The window's text encoding; null for the font's own set.
    const TextDecoder* Decoder = nullptr;
};

// The text of count bytes read at the start of the copy's range, as UTF-8. For the
// offset no bytes are looked at: the text is the mark's first offset.
std::string CopyTextOf(CopyFormat format, const DumpState& w, const CopyStyle& style,
                       const std::uint8_t* bytes, std::size_t count);
