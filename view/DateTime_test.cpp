/*
 * Checks the date and time formatters with tables of inputs and exact expected texts. No case
 * converts a file time, so the results do not depend on the time zone.
 */
#include "view/DateTime.h"

#include <gtest/gtest.h>

namespace {
// Month, day, minute and second have one digit and the hour is past noon, so zero padding and the
// 12-hour clock both show.
const FileDateTime March7{1993, 3, 7, 14, 5, 8};
}

// The patterns mix letter case, repeated letters and literal text. In "Date: x" the D becomes the
// day and "ate: x" is copied.
TEST(FormatDate, FollowsThePicture) {
    const struct {
        FileDateTime date;
        const char* pattern;
        const char* text;
    } cases[] = {
        {March7, "M/d/yy", "3/7/93"},
        {March7, "dd.MM.yyyy", "07.03.1993"},
        {March7, "yyyy-MM-dd", "1993-03-07"},
        {March7, "d/M/yy", "7/3/93"},
        {March7, "DD-mm-YY", "07-03-93"},
        {March7, "ddd", "077"},
        {March7, "dddd", "0707"},
        {March7, "Date: x", "7ate: x"}, // only D, M and Y are letters of the picture
        {March7, "no letters!", "no letters!"},
        {March7, "y", "93"},
        {{2005, 12, 31, 0, 0, 0}, "M/d/yy", "12/31/05"},
        {March7, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDate(c.date, c.pattern), c.text) << c.pattern;
}

// Forty letters are twenty "dd" pairs, each giving 07.
TEST(FormatDate, LongPicturesDoNotOverflow) {
    EXPECT_EQ(FormatDate(March7, std::string(40, 'd')).size(), 40u);
}

// A clock of 0 means twelve hours and 1 means twenty-four; lead asks for a zero before a one-digit
// hour.
TEST(FormatTime, FollowsTheClockSettings) {
    const struct {
        FileDateTime time;
        const char *sep, *am, *pm;
        int clock, lead;
        const char* text;
    } cases[] = {
        {March7, ":", "AM", "PM", 0, 0, "2:05:08PM"},
        {March7, ":", "AM", "", 1, 1, "14:05:08"},
        {{1993, 3, 7, 9, 5, 0}, ":", "AM", "PM", 0, 1, "09:05:00AM"},
        {{1993, 3, 7, 12, 30, 0}, ":", "AM", "PM", 0, 0, "0:30:00PM"},
        {{1993, 3, 7, 0, 15, 0}, ":", "AM", "PM", 0, 0, "0:15:00AM"},
        {March7, "", "AM", "PM", 0, 0, "20508PM"},
        {March7, ".:", "AM", "PM", 0, 0, "2.05.08PM"},
        {March7, ":", "AM", "xyz", 1, 0, "14:05:08xyz"},
        {March7, ":", "AM", "123456789", 0, 0, "2:05:0812345678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTime(c.time, c.sep, c.am, c.pm, c.clock, c.lead), c.text) << c.text;
}
