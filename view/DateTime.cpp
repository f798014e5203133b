/*
 * Breaks a file time into local calendar fields and writes them as text in the forms the caller
 * passes in. ToFileDateTime depends on the process's time zone, while the two formatters depend on
 * their arguments alone and do not check the ranges of the fields.
 */
#include "view/DateTime.h"

#include <algorithm>

FileDateTime ToFileDateTime(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    FileDateTime d;
    // The C library counts years from 1900 and months from 0.
    d.Year = static_cast<std::uint16_t>(tm.tm_year + 1900);
    d.Month = static_cast<std::uint16_t>(tm.tm_mon + 1);
    d.Day = static_cast<std::uint16_t>(tm.tm_mday);
    d.Hour = static_cast<std::uint16_t>(tm.tm_hour);
    d.Min = static_cast<std::uint16_t>(tm.tm_min);
    d.Sec = static_cast<std::uint16_t>(tm.tm_sec);
    return d;
}

namespace {

// Changes ASCII letters alone, whatever the locale.
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void AppendTwoDigits(std::string& out, unsigned v) {
    out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
}

} // namespace

std::string FormatDate(const FileDateTime& Date, std::string_view Pattern) {
    std::string out;
    // Looking past the end reads the terminator, as the pattern's own NUL would.
    auto peek = [&](std::size_t p) {
        return p < Pattern.size() ? Upper(Pattern[p]) : '\0';
    };
    std::size_t p = 0;
    while (peek(p) != '\0') {
        const char c = peek(p);
        if (c == 'D' || c == 'M') {
            const unsigned value = c == 'D' ? Date.Day : Date.Month;
            // A doubled letter is taken as one unit with a leading zero, so "ddd" is "dd" then "d"
            // and gives 077 for day 7.
            if (peek(p + 1) == c) {
                ++p;
                if (value < 10)
                    out += '0';
            }
            ++p;
            out += std::to_string(value);
        } else if (c == 'Y') {
            const std::string year = std::to_string(Date.Year);
            // The fourth character decides between 1993 and 93. After a lone "y" at the end p
            // passes the end, where peek returns NUL and stops the loop.
            if (peek(p + 3) == 'Y') {
                out += year;
                p += 4;
            } else {
                out += year.size() > 2 ? year.substr(2) : year;
                p += 2;
            }
        } else {
            // Copied from the pattern itself, as peek would give it in upper case.
            out += Pattern[p];
            ++p;
        }
    }
    return out;
}

std::string FormatTime(const FileDateTime& Time, std::string_view Sep, std::string_view AmText,
                       std::string_view PmText, int TimeFormat, int TimeLeadZero) {
    unsigned h = Time.Hour;
    const bool afternoon = h > 11;
    // 14 becomes 2 and 12 becomes 0, so half past noon reads 0:30.
    if (afternoon && TimeFormat == 0)
        h -= 12;
    std::string out;
    if (TimeLeadZero == 1 && h < 10)
        out += '0';
    out += std::to_string(h);
    const std::string sep = Sep.empty() ? std::string() : std::string(1, Sep[0]);
    out += sep;
    AppendTwoDigits(out, Time.Min);
    out += sep;
    AppendTwoDigits(out, Time.Sec);
    // With the 24-hour clock PmText is the suffix at all hours, mornings included.
    const std::string_view suffix = (TimeFormat == 0 && !afternoon) ? AmText : PmText;
    out += suffix.substr(0, std::min<std::size_t>(suffix.size(), 8));
    return out;
}
