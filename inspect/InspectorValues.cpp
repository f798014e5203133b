/*
 * Shows the bytes at one place as numbers, times and characters. InspectBytes builds the rows in
 * display order. Numeric rows go through ValueOf, which checks that enough bytes are left, gathers
 * them into one 64-bit number and passes that to the formatter for the kind. Characters have their
 * own functions, which tell two failures apart: Missing when too few bytes are left, "invalid"
 * when the bytes present form no character.
 */
#include "inspect/InspectorValues.h"

#include "core/Helpers.h"
#include "encoding/TextDecoder.h"
#include "platform/CharSet.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

// The bytes as an unsigned number of width bytes, in either order.
std::uint64_t Unsigned(const std::uint8_t* bytes, int width, bool little) {
    // Takes the most significant byte first, which is the last one in little-endian order. The
    // bytes 34 12 give 0x1234 as little-endian and 0x3412 as big-endian.
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i)
        v = v << 8 | bytes[little ? width - 1 - i : i];
    return v;
}

// An 8-bit integer is promoted to int here, so it prints as a number and not as a character.
template <class T> std::string Number(T value) {
    return std::to_string(value);
}

// Narrowing to the signed type of the same width brings out the sign: 0xFF of width 1 gives -1.
// The unsigned forms need no narrowing, as raw holds nothing above its width.
std::string Integer(std::uint64_t raw, int width, bool isSigned) {
    switch (width) {
    case 1: return isSigned ? Number(static_cast<std::int8_t>(raw)) : Number(raw);
    case 2: return isSigned ? Number(static_cast<std::int16_t>(raw)) : Number(raw);
    case 4: return isSigned ? Number(static_cast<std::int32_t>(raw)) : Number(raw);
    default: return isSigned ? Number(static_cast<std::int64_t>(raw)) : Number(raw);
    }
}

// The shortest text that reads back as the same value, whatever the locale.
template <class F> std::string Float(F value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    // Ample for the shortest form of a double. to_chars writes no terminating zero, so the end
    // pointer sets the length.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Four bytes stay a float until they are text. Widened to double first, 0x3DCCCCCD would show as
// 0.10000000149011612 and not as 0.1.
std::string FloatOf(std::uint64_t raw, int width) {
    return width == 4 ? Float(std::bit_cast<float>(static_cast<std::uint32_t>(raw)))
                      : Float(std::bit_cast<double>(raw));
}

// Seconds since 1970 as a date and time of the proleptic Gregorian calendar, in UTC.
std::string UnixTime(std::int64_t seconds) {
    constexpr std::int64_t Day = 86400;
    std::int64_t days = seconds / Day;
    std::int64_t rest = seconds % Day;
    // Division rounds towards zero, so times before 1970 leave a negative rest. For -1 this gives
    // day -1 and second 86399, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += Day;
        --days;
    }
    // Days to a civil date, counted in eras of 400 years from 1 March 0000.
    const std::int64_t z = days + 719468;
    // An era has 146097 days. The adjustment for negative z rounds down, so doe stays within 0 to
    // 146096. Day 0 of 1970 has z = 719468, era 4 and doe 135080.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365, so the last day of a leap year does not
    // count as the next year. For doe 135080 the year of the era is 369 and the day of the year
    // 306.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, which puts the leap day at the end of the year. Day 306 gives
    // month 10, which is January, and day 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the next calendar year: 369 + 1600 + 1 = 1970.
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    // Checked before the casts to int, because 64-bit seconds reach years that an int cannot hold.
    // It also keeps the year to four digits.
    if (year < 1 || year > 9999)
        return "out of range";
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", static_cast<int>(year),
                  static_cast<int>(month), static_cast<int>(day), static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return text;
}

std::string TimeOf(std::uint64_t raw, int width) {
    // Both widths are signed, so 0xFFFFFFFF in four bytes is one second before 1970, and the
    // four-byte form ends in January 2038.
    return UnixTime(width == 4 ? static_cast<std::int32_t>(raw) : static_cast<std::int64_t>(raw));
}

// "U+00E9 é": the code point, and the character itself where it is one to look at.
std::string CodePoint(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    std::string out = text;
    // Control characters, including 0x7F to 0x9F, show their code point only.
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    if (!control) {
        out += ' ';
        AppendUtf8(out, c);
    }
    return out;
}

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
int Utf8Length(std::uint8_t lead) {
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out because they could only start overlong forms. Lead bytes above F4
    // would go past U+10FFFF, and 80 to BF only continue a sequence.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

std::string Utf8Char(const std::uint8_t* bytes, int count) {
    // With no bytes the length is taken as 1, so the test below answers Missing and bytes[0] is
    // not read.
    const int length = count > 0 ? Utf8Length(bytes[0]) : 1;
    if (length == 0)
        return "invalid";
    if (count < length)
        return Missing;
    const std::string_view s(reinterpret_cast<const char*>(bytes),
                             static_cast<std::size_t>(length));
    std::size_t at = 0;
    char32_t c = 0;
    // The lead byte only promises a length; the decoder must accept the bytes after it and use
    // exactly that many. C3 A9 gives U+00E9, while C3 as the last byte was already reported as
    // Missing.
    if (!Utf8Decode(s, at, c) || at != s.size())
        return "invalid";
    return CodePoint(c);
}

std::string Utf16Char(const std::uint8_t* bytes, int count) {
    if (count < 2)
        return Missing;
    const auto unit = static_cast<char32_t>(Unsigned(bytes, 2, true));
    if (unit >= 0xDC00 && unit < 0xE000)
        return "invalid"; // a second half without its first
    // Outside the surrogate range one unit is the whole character, so two bytes are enough.
    if (unit < 0xD800 || unit >= 0xDC00)
        return CodePoint(unit);
    if (count < 4)
        return Missing;
    const auto low = static_cast<char32_t>(Unsigned(bytes + 2, 2, true));
    if (low < 0xDC00 || low >= 0xE000)
        return "invalid";
    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
    return CodePoint(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
}

std::string ByteIn(const std::uint8_t* bytes, int count, int radix) {
    if (count < 1)
        return Missing;
    if (radix == 2) {
        std::string bits(8, '0');
        // Starts from the highest bit, so 5 reads 00000101.
        for (int i = 0; i < 8; ++i)
            if (bytes[0] & (0x80 >> i))
                bits[static_cast<std::size_t>(i)] = '1';
        return bits;
    }
    char text[8];
    std::snprintf(text, sizeof text, radix == 8 ? "%o" : "%u", unsigned{bytes[0]});
    return text;
}

enum class Kind { Signed, Unsigned, Float, Time };

// A value of width bytes in the byte order asked for, or Missing.
std::string ValueOf(const std::uint8_t* bytes, int count, int width, Kind kind, bool little) {
    // Must come before the bytes are gathered, since Unsigned reads width bytes without a check.
    if (count < width)
        return Missing;
    const std::uint64_t raw = Unsigned(bytes, width, little);
    switch (kind) {
    case Kind::Signed: return Integer(raw, width, true);
    case Kind::Unsigned: return Integer(raw, width, false);
    case Kind::Float: return FloatOf(raw, width);
    case Kind::Time: return TimeOf(raw, width);
    }
    return Missing;
}

// The character of the window's encoding that starts at the first byte, as if one did.
std::string EncodedChar(const std::uint8_t* bytes, int count, const TextDecoder* decoder,
                        const CharSet& set) {
    if (count < 1)
        return Missing;
    // Without a decoder each byte is one character of the window's character set.
    if (!decoder)
        return CodePoint(set.Glyph(bytes[0]));
    DecodedCell cell;
    // A character that needs more bytes than the file has left does not decode either.
    decoder->Decode(bytes, static_cast<std::size_t>(count), 0, 0, 1, &cell);
    // With fewer bytes left than the longest character takes, a failure counts as Missing, as more
    // bytes might have completed it. Otherwise the bytes themselves are at fault.
    if (cell.Kind != CellKind::Lead)
        return count < decoder->MaxLength() ? Missing : "invalid";
    std::string text = cell.Char ? CodePoint(cell.Char) : "no visible form";
    return text + ", " + std::to_string(cell.Length) + (cell.Length == 1 ? " byte" : " bytes");
}

} // namespace

// Returns the same 18 rows for any count, so the list keeps its shape near the end of the file.
// Rows that need more bytes than are left hold Missing.
std::vector<InspectorValue> InspectBytes(const std::uint8_t* bytes, int count,
                                         const TextDecoder* decoder, const CharSet& set) {
    std::vector<InspectorValue> rows;
    // For rows with a single reading; the second value stays empty.
    const auto one = [&](const char* name, std::string value) {
        rows.push_back({name, std::move(value), {}, true});
    };
    // Little-endian goes first and big-endian second, both from the same bytes.
    const auto both = [&](const char* name, int width, Kind kind) {
        rows.push_back({name, ValueOf(bytes, count, width, kind, true),
                        ValueOf(bytes, count, width, kind, false), false});
    };
    one("Binary", ByteIn(bytes, count, 2));
    one("Octal", ByteIn(bytes, count, 8));
    one("Decimal", ByteIn(bytes, count, 10));
    one("Signed 8-bit", ValueOf(bytes, count, 1, Kind::Signed, true));
    one("Unsigned 8-bit", ValueOf(bytes, count, 1, Kind::Unsigned, true));
    both("Signed 16-bit", 2, Kind::Signed);
    both("Unsigned 16-bit", 2, Kind::Unsigned);
    both("Signed 32-bit", 4, Kind::Signed);
    both("Unsigned 32-bit", 4, Kind::Unsigned);
    both("Signed 64-bit", 8, Kind::Signed);
    both("Unsigned 64-bit", 8, Kind::Unsigned);
    both("Float 32-bit", 4, Kind::Float);
    both("Float 64-bit", 8, Kind::Float);
    both("Unix time 32-bit", 4, Kind::Time);
    both("Unix time 64-bit", 8, Kind::Time);
    one("UTF-8 character", Utf8Char(bytes, count));
    one("UTF-16LE character", Utf16Char(bytes, count));
    one("Window's character", EncodedChar(bytes, count, decoder, set));
    return rows;
}
