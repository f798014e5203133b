#pragma once
// A file's last-write date and time in the user's short-date and time forms.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

struct FileDateTime {
    std::uint16_t Year = 1980, Month = 1, Day = 1, Hour = 0, Min = 0, Sec = 0;
};

// The local date and time of a file time.
FileDateTime ToFileDateTime(std::time_t t);

// "d", "dd", "M", "MM", "yy", "yyyy" in the pattern (either case) become the day, month and
// year; everything else is copied. The result grows with the pattern, never past a buffer.
std::string FormatDate(const FileDateTime& Date, std::string_view Pattern);

// Hours, minutes and seconds with the first character of Sep between them, then the
// morning or afternoon suffix (at most 8 characters of it).
std::string FormatTime(const FileDateTime& Time, std::string_view Sep, std::string_view AmText,
                       std::string_view PmText, int TimeFormat, int TimeLeadZero);
