// The profile as the running program reads it at start and writes it at exit.

#include "app/CommandTable.h"
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "platform/Menu.h"
#include "settings/KeptOptions.h"
#include "tests/AppFixture.h"

#include <QMenu>

namespace {

class LoadSettingsTest : public AppFixture {
protected:
    // The profile has to be on disk before the restart, since the start is when it is read.
    void Start(const std::string& profile) {
        WriteProfile(profile);
        Restart();
    }
    // Counts separators because the File menu gains a second one when there are recent files to
    // list; isSeparator adds 0 or 1.
    int FileSeparators() const {
        int n = 0;
        for (QAction* a : MainFrame()->MenuBar()->Popup("&File")->actions())
            n += a->isSeparator();
        return n;
    }
};

} // namespace

// Does not call Start, so it sees the state the fixture itself sets up.
TEST_F(LoadSettingsTest, NoProfileGivesTheDefaults) {
    EXPECT_EQ(Options().DefaultFont.MenuId, CM_SYSTEMFONT);
    EXPECT_FALSE(Options().HexOffsets || Options().LCHex || Options().StayTiled ||
                 Options().Multi.MultiScroll || Options().AutoRefresh || Options().FillWindow ||
                 Options().HighlightChanges || Options().FollowEnd);
    EXPECT_EQ(Options().Capture, 250u);
    EXPECT_EQ(Options().Interval, 5000u);
    // RecentLast is the index of the last entry, so -1 stands for an empty list.
    EXPECT_EQ(MainFrame()->Recent().RecentLast(), -1);
    EXPECT_EQ(FileSeparators(), 1); // only the one before Exit
}

// Out-of-range and malformed values are not all treated alike. Interval=10 is raised to the
// minimum 50, and abc, having no digits, counts as 0 and so also gives 50, not the default 5000.
// Font=7 matches no choice and falls back to the system font, while 2 selects the terminal font.
// For a flag any number but 0 means on, so 2 switches it on and yes does not.
TEST_F(LoadSettingsTest, ValuesAreTakenAsTheProfileGivesThem) {
    const struct {
        const char* profile;
        unsigned capture, interval;
        int font;
        bool hexOffsets;
    } cases[] = {
        {"[Hexlark]\nInterval=10\n", 250, 50, CM_SYSTEMFONT, false},
        {"[Hexlark]\nInterval=abc\n", 250, 50, CM_SYSTEMFONT, false},
        {"[Hexlark]\nInterval=40000\n", 250, 40000, CM_SYSTEMFONT, false},
        {"[Hexlark]\nCapture=0\n", 1, 5000, CM_SYSTEMFONT, false},
        {"[Hexlark]\nCapture=65535\n", 65535, 5000, CM_SYSTEMFONT, false},
        {"[Hexlark]\nFont=7\n", 250, 5000, CM_SYSTEMFONT, false},
        {"[hexlark]\nfont = 2\n", 250, 5000, CM_TERMINALFONT, false},
        {"[Hexlark]\nHexOffsets=2\n", 250, 5000, CM_SYSTEMFONT, true},
        {"[Hexlark]\nHexOffsets=yes\n", 250, 5000, CM_SYSTEMFONT, false},
    };
    for (const auto& c : cases) {
        Start(c.profile);
        EXPECT_EQ(Options().Capture, c.capture) << c.profile;
        EXPECT_EQ(Options().Interval, c.interval) << c.profile;
        EXPECT_EQ(Options().DefaultFont.MenuId, c.font) << c.profile;
        EXPECT_EQ(Options().HexOffsets, c.hexOffsets) << c.profile;
        // The menu mark is checked besides the value, because a flag set without its command could
        // be on while its item stays unmarked.
        EXPECT_EQ(MainFrame()->MenuBar()->IsChecked(CM_HEXOFFSETS), c.hexOffsets) << c.profile;
    }
}

TEST_F(LoadSettingsTest, OptionsAreSwitchedOnThroughTheirCommands) {
    Start("[Hexlark]\nLCHex=1\nStayTiled=1\nMultiScroll=1\nAutoRefresh=1\nFillWindow=1\n");
    Menu* menu = MainFrame()->MenuBar();
    // The digit table shows that the command's side effect took place, which the flag alone would
    // not.
    EXPECT_STREQ(Options().HexDigits.Digits, "0123456789abcdef");
    EXPECT_TRUE(menu->IsChecked(CM_LCHEX));
    EXPECT_TRUE(menu->IsChecked(CM_STAYTILED));
    // Tiling by hand is disabled while windows stay tiled, another effect of the command.
    EXPECT_FALSE(menu->IsEnabled(CM_TILECHILDREN));
    EXPECT_TRUE(Options().Multi.MultiScroll);
    EXPECT_TRUE(Options().AutoRefresh);
    EXPECT_TRUE(menu->IsChecked(CM_AUTOREFRESH));
    EXPECT_TRUE(Options().FillWindow);
}

TEST_F(LoadSettingsTest, TheWatchingOptionsAreSwitchedOnThroughTheirCommands) {
    Start("[Hexlark]\nHighlightChanges=1\nFollowEnd=1\n");
    EXPECT_TRUE(Options().HighlightChanges);
    EXPECT_TRUE(Options().FollowEnd);
    EXPECT_TRUE(MainFrame()->MenuBar()->IsChecked(CM_HIGHLIGHTCHANGES));
    EXPECT_TRUE(MainFrame()->MenuBar()->IsChecked(CM_FOLLOWEND));
    // A second start with only one of the keys shows that the two flags are independent and that
    // the earlier mark does not carry over.
    Start("[Hexlark]\nFollowEnd=1\n");
    EXPECT_FALSE(MainFrame()->MenuBar()->IsChecked(CM_HIGHLIGHTCHANGES));
    EXPECT_TRUE(MainFrame()->MenuBar()->IsChecked(CM_FOLLOWEND));
}

// Each kept flag's row names the command whose item shows it, and the start writes
// nothing, not even for the flag whose command keeps it at once.
TEST_F(LoadSettingsTest, EachFlagStartsAsItsKeyAloneSaysAndShowsOnItsItem) {
    // Each pass starts with one flag at the opposite of its default: HexOffsets=1, but
    // HighlightMatches=0 because that one is on by default.
    for (const KeptOption& option : KeptOptions()) {
        const auto* flag = std::get_if<KeptFlag>(&option.Kind);
        if (!flag)
            continue;
        const std::string profile =
            "[Hexlark]\n" + std::string(option.Key) + (flag->Default ? "=0\n" : "=1\n");
        Start(profile);
        for (const KeptOption& other : KeptOptions())
            if (const auto* f = std::get_if<KeptFlag>(&other.Kind)) {
                // Comparing addresses identifies the row, since each call of KeptOptions gives a
                // span over the same table.
                const bool on = &other == &option ? !f->Default : f->Default;
                EXPECT_EQ(f->Member.Get(Options()), on) << profile << other.Key;
                EXPECT_EQ(MainFrame()->MenuBar()->IsChecked(f->Command), on)
                    << profile << other.Key;
            }
        EXPECT_EQ(ReadProfile(), profile);
    }
}

// Reading starts at File0 and ends at the first missing number. File1 alone therefore gives
// nothing, and File0, File1 and File3 give two entries, the last at index 1.
TEST_F(LoadSettingsTest, RecentFilesStopAtTheFirstGap) {
    Start("[Hexlark]\nFile1=/b\n");
    EXPECT_EQ(MainFrame()->Recent().RecentLast(), -1);
    EXPECT_EQ(FileSeparators(), 1);
    Start("[Hexlark]\nFile0=/a\nFile1=/b\nFile3=/d\n");
    EXPECT_EQ(MainFrame()->Recent().RecentLast(), 1);
    EXPECT_EQ(MainFrame()->Recent().Entries(), (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(FileSeparators(), 2);
}

TEST_F(LoadSettingsTest, ExitWritesTheRecentFilesAndKeepsEverythingElse) {
    const std::string before =
        "; my settings\n[Other]\nkey=value\n\n[Hexlark]\nUnknown=42\nLCHex=0\n";
    Start(before);
    const std::string path = Dir.Write("seen.bin", "x");
    Open(path);
    // Options changed from the menu are for this run only.
    MainFrame()->Command(CM_LCHEX);
    MainFrame()->Command(CM_HEXOFFSETS);
    // Leaves through the Exit command, as the recent files are written on the way out.
    MainFrame()->Command(CM_EXIT);
    const std::string after = ReadProfile();
    EXPECT_NE(after.find("; my settings\n[Other]\nkey=value\n"), std::string::npos) << after;
    EXPECT_NE(after.find("Unknown=42"), std::string::npos);
    // The command switched LCHex on for the run, yet the file still says 0; likewise HexOffsets
    // was switched on and its key must not appear.
    EXPECT_NE(after.find("LCHex=0"), std::string::npos);
    EXPECT_EQ(after.find("HexOffsets"), std::string::npos);
    EXPECT_NE(after.find("File0=" + path), std::string::npos);
    // Uses Restart and not Start, which would overwrite the profile the exit has just written.
    Restart();
    EXPECT_EQ(MainFrame()->Recent().Entry(0), path);
    EXPECT_FALSE(Options().LCHex);
}

TEST_F(LoadSettingsTest, CorruptProfilesStartWithDefaultsWhereUnusable) {
    // A thousand lines share the ten keys File0 to File9, a hundred lines each, so nearly all are
    // duplicates.
    std::string files = "[Hexlark]\n";
    for (int i = 0; i < 1000; ++i)
        files += "File" + std::to_string(i % 10) + "=/f" + std::to_string(i) + "\n";
    // The lengths are given explicitly because a string built from a plain literal ends at its
    // first NUL byte; the last case would otherwise be empty. The second case has a single line of
    // 10 MiB between two ordinary keys.
    const std::string cases[] = {
        std::string("[Hexlark]\nCapture=12\0\0\0garbage\nInterval=\xff\xfe\n", 40),
        "[Hexlark]\nFont=1\n" + std::string(10 << 20, 'x') + "\nInterval=60\n",
        files,
        std::string("\0\0\0\0", 4),
    };
    for (const std::string& profile : cases) {
        Start(profile);
        // Only bounds are checked, so the test holds whether a profile is read or refused: the
        // defaults 250 and 5000 satisfy them as well as any value raised to its minimum.
        EXPECT_GE(Options().Capture, 1u);
        EXPECT_GE(Options().Interval, 50u);
        // An index of at most 7 means the list holds no more than eight files, however many keys
        // the profile has.
        EXPECT_LE(MainFrame()->Recent().RecentLast(), 7);
    }
}
