/*
 * Turns offsets into the digits a field or list shows and back again. Formatting keeps a fixed
 * count of digits in hexadecimal, while parsing skips whatever is not a digit of the radix.
 */
#include "view/OffsetText.h"

#include <algorithm>
#include <limits>

std::string OffsetEntryText(Long value, bool hex, int digits, const char* hexDigits) {
    if (!hex)
        return std::to_string(value);
    std::string out(static_cast<std::size_t>(std::max<Long>(digits, 0)), '0');
    LongToHex(out.data(), static_cast<std::uint64_t>(value), digits, hexDigits);
    return out;
}

std::uint64_t OffsetValue(std::string_view text, bool hex) {
    constexpr std::uint64_t Max = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t radix = hex ? 16 : 10;
    std::uint64_t value = 0;
    for (const char c : text) {
        std::uint64_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint64_t>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = static_cast<std::uint64_t>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = static_cast<std::uint64_t>(c - 'A' + 10);
        else
            continue; // the field holds digits only
        // Checked before multiplying, so nothing wraps: 1844674407370955161 followed by 5 gives
        // exactly Max, followed by 6 it returns Max early.
        if (value > (Max - digit) / radix)
            return Max;
        value = value * radix + digit;
    }
    return value;
}
