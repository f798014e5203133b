/*
 * Turns the C library's strftime forms into date and time settings. ReadIntl loads the
 * environment's time locale and passes its four strings to IntlFromLocale, which starts from the
 * defaults and replaces the date part and the time part separately, each only if it translates.
 * Both translations expand composite conversions first, so they handle only simple ones.
 */
#include "platform/Intl.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>
#include <optional>

namespace {

// A longer picture is refused, not cut: "%d. %m. %Y" gives "dd. MM. yyyy", which just fits. The
// short texts are cut instead.
constexpr std::size_t MaxDatePicture = 12;
constexpr std::size_t MaxShortText = 3;

// A shorter text comes back whole; "a.m." with a limit of 3 becomes "a.m".
std::string Limit(std::string_view s, std::size_t n) {
    return std::string(s.substr(0, n));
}

// Expands the composite conversions the picture translation understands.
std::string Expand(std::string_view f) {
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '%' && i + 1 < f.size()) {
            switch (f[i + 1]) {
            case 'D':
                out += "%m/%d/%y";
                ++i;
                continue;
            case 'F':
                out += "%Y-%m-%d";
                ++i;
                continue;
            case 'T':
                out += "%H:%M:%S";
                ++i;
                continue;
            case 'r':
                out += "%I:%M:%S %p";
                ++i;
                continue;
            case 'R':
                out += "%H:%M";
                ++i;
                continue;
            default: break;
            }
        }
        // Other conversions pass unchanged: the "%" is copied here and its letter on the next
        // round.
        out += f[i];
    }
    return out;
}

std::optional<std::string> DatePicture(std::string_view dateFormat) {
    const std::string f = Expand(dateFormat);
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            out += f[i];
            continue;
        }
        // Steps to the conversion letter. A "%" at the end, or a letter not listed below, refuses
        // the whole picture, so no half-translated one is returned.
        if (++i == f.size())
            return std::nullopt;
        switch (f[i]) {
        case 'd': out += "dd"; break;
        case 'e': out += "d"; break;
        case 'm': out += "MM"; break;
        case 'y': out += "yy"; break;
        case 'Y': out += "yyyy"; break;
        default: return std::nullopt;
        }
    }
    if (out.empty() || out.size() > MaxDatePicture)
        return std::nullopt;
    return out;
}

struct Clock {
    // 1 is the 24-hour clock and 0 the 12-hour one; TimeLeadZero is 1 when the hour is padded with
    // a zero.
    int TimeFormat;
    int TimeLeadZero;
    std::string Sep;
};

std::optional<Clock> ClockOf(std::string_view timeFormat) {
    const std::string f = Expand(timeFormat);
    // The first conversion must be the hour, so a form that starts with "%p" gives no clock.
    std::size_t h = f.find('%');
    if (h == std::string::npos || h + 1 >= f.size())
        return std::nullopt;
    Clock c{};
    switch (f[h + 1]) {
    case 'H': c = {1, 1, {}}; break;
    case 'k': c = {1, 0, {}}; break;
    case 'I': c = {0, 1, {}}; break;
    case 'l': c = {0, 0, {}}; break;
    default: return std::nullopt;
    }
    // The separator is whatever stands between the hour and the minutes.
    std::size_t m = f.find("%M", h + 2);
    if (m == std::string::npos)
        return std::nullopt;
    // In "%H:%M:%S" h is 0 and m is 3, so one character is taken from position 2: ":".
    c.Sep = Limit(std::string_view(f).substr(h + 2, m - h - 2), MaxShortText);
    return c;
}

} // namespace

IntlSettings IntlFromLocale(std::string_view dateFormat, std::string_view timeFormat,
                            std::string_view am, std::string_view pm) {
    IntlSettings s;
    if (auto picture = DatePicture(dateFormat))
        s.ShortDateFmt = *picture;
    if (auto clock = ClockOf(timeFormat)) {
        s.TimeFormat = clock->TimeFormat;
        s.TimeLeadZero = clock->TimeLeadZero;
        s.TimeSep = clock->Sep;
        if (s.TimeFormat == 0) {
            s.AmText = Limit(am, MaxShortText);
            s.PmText = Limit(pm, MaxShortText);
        } else {
            // The 24-hour clock shows the afternoon suffix after every time; a locale
            // whose own time form has no suffix gets none.
            s.PmText.clear();
        }
    }
    return s;
}

IntlSettings ReadIntl() {
    // A separate locale object leaves the process's own locale as it was. Creation fails when the
    // environment names a locale that is not installed, and the defaults are returned.
    locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0))
        return {};
    IntlSettings s;
    const std::string_view name = nl_langinfo_l(_NL_LOCALE_NAME(LC_TIME), loc);
    // The last test also catches names such as "C.UTF-8".
    if (name != "C" && name != "POSIX" && !name.starts_with("C.")) {
        s = IntlFromLocale(nl_langinfo_l(D_FMT, loc), nl_langinfo_l(T_FMT, loc),
                           nl_langinfo_l(AM_STR, loc), nl_langinfo_l(PM_STR, loc));
    }
    // The strings from nl_langinfo_l belong to loc, so it is freed only after their last use.
    freelocale(loc);
    return s;
}
