#pragma once
// The user's date and time conventions, as the date and time texts use them.

#include <string>

struct IntlSettings {
    std::string ShortDateFmt = "M/d/yy";
    std::string TimeSep = ":";
    int TimeFormat = 0;   // 0: 12-hour clock, 1: 24-hour clock
    int TimeLeadZero = 0; // 1: hours below 10 get a leading zero
    std::string AmText = "AM";
    std::string PmText = "PM";
};
