#pragma once
// The user's date and time conventions, read once at start-up from the C library's
// time locale.

#include <string>
#include <string_view>

struct IntlSettings {
    std::string ShortDateFmt = "M/d/yy";
    std::string TimeSep = ":";
    int TimeFormat = 0;   // 0: 12-hour clock, 1: 24-hour clock
    int TimeLeadZero = 0; // 1: hours below 10 get a leading zero
    std::string AmText = "AM";
    std::string PmText = "PM";
};

// Translates the locale's strftime forms. Whatever does not translate keeps its default.
IntlSettings IntlFromLocale(std::string_view dateFormat, std::string_view timeFormat,
                            std::string_view am, std::string_view pm);

// The settings of the LC_TIME locale of the environment; the C and POSIX locales give
// the defaults.
IntlSettings ReadIntl();
