/*
 * Checks the translation of locale forms against a table of expected settings, and the defaults
 * that the C locale must give.
 */
#include "platform/Intl.h"

#include <gtest/gtest.h>

TEST(Intl, TranslatesLocaleForms) {
    // Each row holds the four locale strings, then the expected settings. The 24-hour rows expect
    // AmText to keep its default "AM" and PmText to be empty, since only the afternoon suffix is
    // cleared.
    const struct {
        const char *d, *t, *am, *pm;
        const char* date;
        const char* sep;
        int clock, lead;
        const char *amText, *pmText;
    } cases[] = {
        {"%m/%d/%Y", "%r", "AM", "PM", "MM/dd/yyyy", ":", 0, 1, "AM", "PM"},
        {"%d.%m.%Y", "%T", "", "", "dd.MM.yyyy", ":", 1, 1, "AM", ""},
        {"%F", "%k.%M.%S", "", "", "yyyy-MM-dd", ".", 1, 0, "AM", ""},
        {"%e/%m/%y", "%l:%M:%S %p", "a.m.", "p.m.", "d/MM/yy", ":", 0, 0, "a.m", "p.m"},
        // Forms that do not translate keep the defaults.
        {"%b %d %Y", "%X", "AM", "PM", "M/d/yy", ":", 0, 0, "AM", "PM"},
    };
    for (const auto& c : cases) {
        const IntlSettings s = IntlFromLocale(c.d, c.t, c.am, c.pm);
        EXPECT_EQ(s.ShortDateFmt, c.date) << c.d;
        EXPECT_EQ(s.TimeSep, c.sep) << c.t;
        EXPECT_EQ(s.TimeFormat, c.clock) << c.t;
        EXPECT_EQ(s.TimeLeadZero, c.lead) << c.t;
        EXPECT_EQ(s.AmText, c.amText) << c.t;
        EXPECT_EQ(s.PmText, c.pmText) << c.t;
    }
}

TEST(Intl, CLocaleGivesTheDefaults) {
    // LC_ALL outranks LC_TIME and LANG, so the result does not depend on the environment the tests
    // run in.
    setenv("LC_ALL", "C", 1);
    const IntlSettings s = ReadIntl();
    unsetenv("LC_ALL");
    EXPECT_EQ(s.ShortDateFmt, "M/d/yy");
    EXPECT_EQ(s.TimeSep, ":");
    EXPECT_EQ(s.AmText, "AM");
    EXPECT_EQ(s.PmText, "PM");
    EXPECT_EQ(s.TimeFormat, 0);
    EXPECT_EQ(s.TimeLeadZero, 0);
}
