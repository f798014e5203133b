// The table of kept options as the profile, Save in Preferences and the start use it.

#include "core/CommandIds.h"
#include "settings/KeptOptions.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>
#include <string>

namespace {

OptionValues Read(const std::string& body) {
    return ReadSettings(IniProfile("[Hexlark]\n" + body)).Options;
}

std::string Key(const KeptOption& option) {
    return std::string(option.Key);
}

// Every flag of the table as it stands in the values, by key.
std::map<std::string, bool> Flags(const OptionValues& values) {
    std::map<std::string, bool> flags;
    for (const KeptOption& option : KeptOptions())
        if (const auto* flag = std::get_if<KeptFlag>(&option.Kind))
            flags[Key(option)] = flag->Member.Get(values);
    return flags;
}

} // namespace

// A row that reached another row's member or key would switch two options at once.
TEST(KeptOptions, EachFlagIsReadFromItsOwnKeyAlone) {
    const std::map<std::string, bool> defaults = Flags(Read(""));
    for (const KeptOption& option : KeptOptions()) {
        const auto* flag = std::get_if<KeptFlag>(&option.Kind);
        if (!flag)
            continue;
        std::map<std::string, bool> expected = defaults;
        expected[Key(option)] = !flag->Default;
        EXPECT_EQ(Flags(Read(Key(option) + (flag->Default ? "=0\n" : "=1\n"))), expected)
            << option.Key;
    }
}

TEST(KeptOptions, EachFlagInPreferencesIsWrittenUnderItsOwnKeyAlone) {
    StoredPreferences none;
    none.Typed = {{"Interval", "5000"}, {"Capture", "250"}};
    for (const KeptOption& option : KeptOptions())
        if (const auto* flag = std::get_if<KeptFlag>(&option.Kind))
            flag->Member.Set(none.Options, false);
    const std::map<std::string, bool> off = Flags(none.Options);
    for (const KeptOption& option : KeptOptions()) {
        const auto* flag = std::get_if<KeptFlag>(&option.Kind);
        if (!flag || !InPreferences(option))
            continue;
        StoredPreferences one = none;
        flag->Member.Set(one.Options, true);
        IniProfile profile{"[Hexlark]\nHighlightMatches=0\n"};
        StorePreferences(profile, one);
        // Appended to a string of its own: a literal before a temporary string made g++
        // 12 warn of an overlapping copy (-Wrestrict) at -O2.
        std::string line = "\n";
        line += Key(option);
        line += "=1\n";
        EXPECT_NE(profile.Text().find(line), std::string::npos) << profile.Text();
        std::map<std::string, bool> expected = off;
        expected[Key(option)] = true;
        EXPECT_EQ(Flags(ReadSettings(profile).Options), expected) << option.Key;
    }
}

// Only Highlight All Matches is kept by its menu command, so Preferences leaves its key
// alone and the start takes it as read.
TEST(KeptOptions, TheStartTakesTheValuesAndSwitchesTheFlagsOnInOrder) {
    const struct {
        const char* body;
        std::vector<int> commands;
        bool highlightMatches;
    } cases[] = {
        {"", {}, true},
        {"HighlightMatches=0\nFollowEnd=1\nHexOffsets=1\n", {CM_HEXOFFSETS, CM_FOLLOWEND}, false},
        {"HexOffsets=1\nLCHex=1\nStayTiled=1\nMultiScroll=1\nAutoRefresh=1\nFillWindow=1\n"
         "HighlightChanges=1\nFollowEnd=1\nHighlightMatches=1\n",
         {CM_HEXOFFSETS, CM_LCHEX, CM_STAYTILED, CM_MULTISCROLL, CM_AUTOREFRESH, CM_FILLWINDOW,
          CM_HIGHLIGHTCHANGES, CM_FOLLOWEND},
         true},
    };
    for (const auto& c : cases) {
        const OptionValues read = Read(std::string(c.body) + "Font=1\nInterval=700\nCapture=9\n");
        OptionValues running;
        for (const KeptOption& option : KeptOptions())
            if (const auto* flag = std::get_if<KeptFlag>(&option.Kind))
                flag->Member.Set(running, true);
        TakeAtStart(read, running);
        EXPECT_EQ(SwitchedOnAtStart(read), c.commands) << c.body;
        std::map<std::string, bool> expected = Flags(OptionValues{});
        for (auto& [key, on] : expected)
            on = false;
        expected["HighlightMatches"] = c.highlightMatches;
        EXPECT_EQ(Flags(running), expected) << c.body;
        EXPECT_EQ(running.DefaultFont.MenuId, CM_COURIERFONT);
        EXPECT_EQ(running.Interval, 700u);
        EXPECT_EQ(running.Capture, 9u);
    }
}

TEST(KeptOptions, CommandsFindTheFlagTheySwitch) {
    for (const KeptOption& option : KeptOptions()) {
        if (const auto* flag = std::get_if<KeptFlag>(&option.Kind)) {
            EXPECT_EQ(OptionSwitchedBy(flag->Command), &option) << option.Key;
        }
    }
    for (int id : {CM_SYSTEMFONT, CM_PREFERENCES, CM_OPEN})
        EXPECT_EQ(OptionSwitchedBy(id), nullptr) << id;
}
