/*
 * Turns bytes, numbers and paths into text that can be shown, and text into numbers.
 * Utf8CharLength is the base of the character handling: decoding, escaping and shortening step
 * through a text by it, so they agree on what one character is, and a malformed byte advances them
 * by one. Numbers are read in two ways: HexToLong takes bare hexadecimal digits into 32 bits,
 * while ParseNumber and NumberMistake share ReadNumber, which covers the non-negative range of
 * Long and tells why a text fails.
 */
#include "core/Helpers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <vector>

void HexTable::SetLowerCase(bool lower) {
    for (char& c : Digits)
        if (c != '\0')
            c = static_cast<char>(lower ? std::tolower(static_cast<unsigned char>(c))
                                        : std::toupper(static_cast<unsigned char>(c)));
}

// The position at must lie inside s. The lead byte gives the length, and each check that fails
// falls back to 1, so a caller's loop moves on by at least one byte.
std::size_t Utf8CharLength(std::string_view s, std::size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    const std::size_t n = lead < 0x80             ? 1
                          : (lead & 0xE0) == 0xC0 ? 2
                          : (lead & 0xF0) == 0xE0 ? 3
                          : (lead & 0xF8) == 0xF0 ? 4
                                                  : 1;
    if (n == 1 || at + n > s.size() || lead == 0xC0 || lead == 0xC1 || lead > 0xF4)
        return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80)
            return 1;
    const auto second = static_cast<unsigned char>(s[at + 1]);
    // Overlong forms, surrogates and code points past U+10FFFF are not characters.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 1;
    return n;
}

bool Utf8Decode(std::string_view s, std::size_t& at, char32_t& c) {
    const std::size_t n = Utf8CharLength(s, at);
    const auto lead = static_cast<unsigned char>(s[at++]);
    // A length of 1 means either ASCII or a byte that starts no character; c gets the byte's value
    // in both cases.
    if (n == 1) {
        c = lead;
        return lead < 0x80;
    }
    // The lead byte keeps 7 - n bits of the code point, each further byte six.
    c = lead & (0x7F >> n);
    // For E2 82 AC the lead leaves 2; then 2 << 6 | 0x02 is 0x82, and 0x82 << 6 | 0x2C is 0x20AC,
    // the euro sign.
    for (std::size_t k = 1; k < n; ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[at++]) & 0x3F);
    // Two-byte overlong forms start with C0 or C1, which the length already refuses.
    return true;
}

std::string EscapeControls(std::string_view text) {
    // A table of its own keeps the escapes in upper case whatever the Lowercase Hex option says.
    const HexTable upper;
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = Utf8CharLength(text, at);
        const auto lead = static_cast<unsigned char>(text[at]);
        const auto second = n > 1 ? static_cast<unsigned char>(text[at + 1]) : 0;
        const bool control = lead < 0x20 || lead == 0x7F || (n == 1 && lead >= 0x80) ||
                             (lead == 0xC2 && second < 0xA0); // U+0080 to U+009F
        if (!control) {
            out += text.substr(at, n);
        } else {
            for (std::size_t k = 0; k < n; ++k) {
                char pair[2];
                ByteToHex(pair, static_cast<std::uint8_t>(text[at + k]), upper.Digits);
                out += "\\x";
                out.append(pair, 2);
            }
        }
        at += n;
    }
    return out;
}

std::string ShortenPath(std::string_view Src, std::size_t MaxLen) {
    // Where each character starts, and the end: lengths are counted in characters.
    std::vector<std::size_t> starts;
    starts.reserve(Src.size() + 1);
    for (std::size_t at = 0; at < Src.size(); at += Utf8CharLength(Src, at))
        starts.push_back(at);
    const std::size_t chars = starts.size();
    // The extra entry makes starts[chars] the end of Src, which a MaxLen of 0 reaches below.
    starts.push_back(Src.size());
    if (chars <= MaxLen)
        return std::string(Src);
    const std::string_view ellipsis = "/...";
    // Keep what stands before the first separator (empty for an absolute path), then
    // the tail from the first separator that leaves the whole within MaxLen. A separator
    // never lies inside a character, so byte searches are safe.
    const std::size_t first = Src.find('/');
    const std::string_view before =
        first == std::string_view::npos ? std::string_view{} : Src.substr(0, first);
    const auto beforeChars = std::lower_bound(starts.begin(), starts.end(), before.size());
    const std::size_t headChars =
        static_cast<std::size_t>(beforeChars - starts.begin()) + ellipsis.size();
    if (headChars < MaxLen) {
        // As headChars is below MaxLen, this index stays under chars. For
        // /usr/windows/system/drivers/network/protocol.dl, 47 characters, and a MaxLen of 40 it is
        // 47 - 40 + 4 = 11; the next separator, at 12, leaves 4 + 35 = 39 characters.
        const std::size_t from = starts[chars - MaxLen + headChars];
        const std::size_t slash = Src.find('/', from);
        if (slash != std::string_view::npos)
            return std::string(before) + std::string(ellipsis) + std::string(Src.substr(slash));
    }
    // No separator where one is needed (a hand-edited name, a very long last component):
    // keep as many characters of the tail as fit after "...".
    if (MaxLen <= 3)
        return std::string(Src.substr(starts[chars - MaxLen]));
    return "..." + std::string(Src.substr(starts[chars - (MaxLen - 3)]));
}

void LongToHex(char* Dst, std::uint64_t Value, int Digits, const char* Table) {
    // Filling from the right pads with zeros: 0x1F in 4 digits is written F, 1, 0, 0 backwards,
    // giving 001F.
    for (int i = Digits - 1; i >= 0; --i) {
        Dst[i] = Table[Value & 15];
        Value >>= 4;
    }
}

bool HexToLong(std::string_view Text, std::int32_t& Value) {
    std::uint32_t v = 0;
    Value = 0;
    for (std::size_t i = 0; i < Text.size() && i < 8; ++i) {
        char c = Text[i];
        if (c == '\0')
            break;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        // Eight digits fill the 32 unsigned bits exactly, so nothing overflows; FFFFFFFF comes out
        // as -1.
        v = v * 16 + static_cast<std::uint32_t>(digit);
    }
    Value = static_cast<std::int32_t>(v);
    return true;
}

namespace {

enum class NumberText { Number, NotDigits, TooLarge };

NumberText ReadNumber(std::string_view text, Long& value) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    // Reading into an unsigned type makes from_chars refuse a minus sign; it refuses a plus sign
    // and leading blanks for any type.
    std::uint64_t v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v, base);
    // When the number overflows, from_chars still moves ptr past all the digits, so a stray
    // character after them is found first: 99999999999999999999x is NotDigits, not TooLarge.
    if (text.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return NumberText::NotDigits;
    if (ec != std::errc() || v > static_cast<std::uint64_t>(std::numeric_limits<Long>::max()))
        return NumberText::TooLarge;
    value = static_cast<Long>(v);
    return NumberText::Number;
}

} // namespace

bool ParseNumber(std::string_view text, Long& value) {
    return ReadNumber(text, value) == NumberText::Number;
}

std::string NumberMistake(std::string_view text, Long low, Long high, Long& value) {
    Long v = 0;
    const NumberText read = ReadNumber(text, v);
    if (read == NumberText::NotDigits)
        return "give decimal digits, or hexadecimal after 0x";
    // v is still 0 when the read says TooLarge, so that result has to be tested along with the
    // range.
    if (read == NumberText::TooLarge || v > high)
        return "the number is too large; the largest allowed is " + std::to_string(high);
    if (v < low)
        return "the number is too small; the smallest allowed is " + std::to_string(low);
    value = v;
    return {};
}
