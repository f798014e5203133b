/*
 * Checks how profile text becomes options and a recent-file list, and how both are written back
 * without disturbing the rest of the file. Reading is tested on text in memory through FromText,
 * while the saving tests use real files in a temporary folder and compare them byte for byte. The
 * full-disk tests swap the profile's write call for one that fails and put it back before
 * checking. The last group covers where the profile lives.
 */
#include "core/File.h"
#include "settings/Settings.h"
#include "tests/TempDir.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace std::literals;

namespace {

// The section line is supplied here, so a body holds just the keys; one that opens another section
// would leave [Hexlark].
ProfileSettings FromText(std::string_view body) {
    return ReadSettings(IniProfile(std::string("[Hexlark]\n") + std::string(body)));
}

using Files = std::vector<std::string>;

} // namespace

TEST(Settings, NoProfileGivesTheDefaults) {
    TempDir dir;
    // Neither the folder nor the file exists, and loading then acts like an empty profile.
    const ProfileSettings s = ReadSettings(IniProfile::Load(dir.File("none/Hexlark.ini")));
    const OptionValues& o = s.Options;
    EXPECT_EQ(o.DefaultFont.MenuId, CM_SYSTEMFONT);
    EXPECT_TRUE(o.DefaultFont.IsAnsi);
    EXPECT_FALSE(o.HexOffsets || o.LCHex || o.StayTiled || o.Multi.MultiScroll || o.AutoRefresh ||
                 o.FillWindow || o.HighlightChanges || o.FollowEnd);
    EXPECT_EQ(o.Capture, 250u);
    EXPECT_EQ(o.Interval, 5000u);
    EXPECT_TRUE(s.RecentFiles.empty());
}

TEST(Settings, NumbersAreTakenIntoTheirRanges) {
    // A missing key and an unusable value differ. Without an Interval key the result is the
    // default 5000, but "Interval=abc" or an empty value reads as 0 and is raised to the minimum
    // 50. In the same way -1 is first held at 0 and then raised to 50, and 70000 is held at 65535.
    // The twenty nines do not fit a 64-bit number and still end at 65535. The last row shows that
    // key case, blanks around the sign and words after the digits do not matter.
    const struct {
        const char* body;
        unsigned capture, interval;
    } cases[] = {
        {"Interval=10", 250, 50},
        {"Interval=abc", 250, 50},
        {"Interval=40000", 250, 40000},
        {"Interval=", 250, 50},
        {"Interval=0050", 250, 50},
        {"Interval=65535", 250, 65535},
        {"Interval=70000", 250, 65535},
        {"Interval=-1", 250, 50},
        {"Capture=0", 1, 5000},
        {"Capture=65535", 65535, 5000},
        {"Capture=x", 1, 5000},
        {"Capture=99999999999999999999", 65535, 5000},
        {"capture = 300 characters\ninterval=1000ms", 300, 1000},
    };
    for (const auto& c : cases) {
        const OptionValues s = FromText(c.body).Options;
        EXPECT_EQ(s.Capture, c.capture) << c.body;
        EXPECT_EQ(s.Interval, c.interval) << c.body;
    }
}

TEST(Settings, FontAndFlags) {
    // Font numbers without a font, 7 and -1 here, fall back to the system font. A flag is on for
    // any number but 0, so 2 and -1 switch it on, while "yes" has no digits, reads as 0 and leaves
    // it off.
    const struct {
        const char* body;
        int font;
        bool hexOffsets, lcHex, stayTiled, multiScroll, autoRefresh, fillWindow;
    } cases[] = {
        {"Font=7", CM_SYSTEMFONT, false, false, false, false, false, false},
        {"Font=1", CM_COURIERFONT, false, false, false, false, false, false},
        {"Font=2", CM_TERMINALFONT, false, false, false, false, false, false},
        {"Font=-1", CM_SYSTEMFONT, false, false, false, false, false, false},
        {"HexOffsets=2", CM_SYSTEMFONT, true, false, false, false, false, false},
        {"HexOffsets=yes", CM_SYSTEMFONT, false, false, false, false, false, false},
        {"HexOffsets=-1", CM_SYSTEMFONT, true, false, false, false, false, false},
        {"LCHex=1\nStayTiled=1\nMultiScroll=1\nAutoRefresh=1\nFillWindow=1", CM_SYSTEMFONT, false,
         true, true, true, true, true},
        {"HexOffsets=0\nLCHex=0\nStayTiled=0\nMultiScroll=0\nAutoRefresh=0\nFillWindow=0",
         CM_SYSTEMFONT, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        const OptionValues s = FromText(c.body).Options;
        EXPECT_EQ(s.DefaultFont.MenuId, c.font) << c.body;
        // Of the three fonts, the terminal font alone is not ANSI.
        EXPECT_EQ(s.DefaultFont.IsAnsi, c.font != CM_TERMINALFONT) << c.body;
        EXPECT_EQ(s.HexOffsets, c.hexOffsets) << c.body;
        EXPECT_EQ(s.LCHex, c.lcHex) << c.body;
        EXPECT_EQ(s.StayTiled, c.stayTiled) << c.body;
        EXPECT_EQ(s.Multi.MultiScroll, c.multiScroll) << c.body;
        EXPECT_EQ(s.AutoRefresh, c.autoRefresh) << c.body;
        EXPECT_EQ(s.FillWindow, c.fillWindow) << c.body;
    }
}

TEST(Settings, TheWatchingOptionsAreFlagsOfTheirOwn) {
    // The last row switches on five other flags and expects both of these off, so a flag wired to
    // a neighbour's key would be noticed.
    const struct {
        const char* body;
        bool highlight, follow;
    } cases[] = {
        {"HighlightChanges=1", true, false},
        {"FollowEnd=2", false, true},
        {"highlightchanges = 1\nfollowend = -1", true, true},
        {"HighlightChanges=yes\nFollowEnd=0", false, false},
        {"LCHex=1\nStayTiled=1\nMultiScroll=1\nAutoRefresh=1\nFillWindow=1", false, false},
    };
    for (const auto& c : cases) {
        const OptionValues s = FromText(c.body).Options;
        EXPECT_EQ(s.HighlightChanges, c.highlight) << c.body;
        EXPECT_EQ(s.FollowEnd, c.follow) << c.body;
    }
}

TEST(Settings, RecentFilesEndAtTheFirstGap) {
    // With the slash this is one character over the longest path allowed.
    const std::string longPath = "/" + std::string(MaxPathLength, 'p');
    // A missing, empty or overlong entry ends the list, and usable entries after it are not picked
    // up. Eight entries are the most that are read, so File8 is ignored even when there is no gap
    // before it.
    const struct {
        std::string body;
        Files expected;
    } cases[] = {
        {"File1=/b", {}},
        {"File0=/a\nFile1=/b\nFile3=/d", {"/a", "/b"}},
        {"File0=/a\nFile1=\nFile2=/c", {"/a"}},
        {"file0 = /a b \nFILE1=/b", {"/a b", "/b"}},
        {"File0=/a\nFile1=" + longPath + "\nFile2=/c", {"/a"}},
        // A lone CR ends a value.
        {"File0=/a\nFile1=/x\rname\nFile2=/c", {"/a", "/x", "/c"}},
        {"File0=/0\nFile1=/1\nFile2=/2\nFile3=/3\nFile4=/4\nFile5=/5\nFile6=/6\nFile7=/7\n"
         "File8=/8",
         {"/0", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FromText(c.body).RecentFiles, c.expected) << c.body;
}

TEST(Settings, ACorruptProfileStartsWithDefaultsWhereAValueIsUnusable) {
    // The s suffix keeps the bytes after the zero; as a plain C string the text would stop there
    // and lose the line break, joining the next key to this line.
    std::string body = "Font=1\0garbage\n"s;
    body += "Interval=\xFF\xFE\n";
    body += "File0=/caf\xE9.bin\n";
    // Ten megabytes is far past the path limit, so the list ends after File0 and the 998 entries
    // added below are not taken.
    body += "File1=" + std::string(10 * 1024 * 1024, 'z') + "\n";
    for (int i = 2; i < 1000; ++i)
        body += "File" + std::to_string(i) + "=/f" + std::to_string(i) + "\n";
    // This stands behind all the damage, so reading 77 shows that the parser got past it.
    body += "Capture=77\n"sv;
    body += "\0\0\0"sv;
    const ProfileSettings s = FromText(body);
    EXPECT_EQ(s.Options.DefaultFont.MenuId, CM_COURIERFONT);
    EXPECT_EQ(s.Options.Interval, 50u);
    EXPECT_EQ(s.Options.Capture, 77u);
    // The byte E9 alone is not valid UTF-8; a path is kept as bytes and comes back unchanged.
    EXPECT_EQ(s.RecentFiles, Files{"/caf\xE9.bin"});
}

TEST(Settings, StoringTheListRewritesOnlyTheRecentFileKeys) {
    IniProfile p{"; mine\n[Hexlark]\nFont=1\nFile0=/old0\nFile1=/old1\nFile3=/stale\n"
                 "File8=/not a recent file\nHexOffsets=1\n[Other]\nFile0=/other\n"sv};
    // The entry with a line break and the empty one are left out, so three of the five are stored
    // and the later ones move up to File1 and File2.
    StoreRecentFiles(p, {"/new", "/bad\nline", "", "/old0", "/old1"});
    // Keys that existed keep their place, File2 is new and goes to the end of its section, and the
    // stale File3 is removed. File8 is past the range of the list and the File0 under [Other]
    // belongs to another section, so both stay.
    EXPECT_EQ(p.Text(), "; mine\n[Hexlark]\nFont=1\nFile0=/new\nFile1=/old0\n"
                        "File8=/not a recent file\nHexOffsets=1\nFile2=/old1\n"
                        "[Other]\nFile0=/other\n");
    EXPECT_EQ(ReadSettings(p).RecentFiles, (Files{"/new", "/old0", "/old1"}));
}

TEST(Settings, SavingAtExitKeepsTheRestOfTheFile) {
    TempDir dir;
    const std::string original = "; my notes\r\n[Hexlark]\r\nFont=2\r\nLCHex=1\r\nInterval=0050\r\n"
                                 "Mystery=42\r\n\r\n[Elsewhere]\r\nFile0=keep\r\n";
    const std::string path = dir.Write("Hexlark.ini", original);
    ASSERT_TRUE(SaveRecentFiles(path, {"/home/u/a.bin", "/home/u/b.bin"}));
    // The new lines take the file's CRLF endings and go in before the blank line that closes the
    // section. The interval keeps its zeros, since saving the list does not rewrite the options.
    EXPECT_EQ(ReadFile(path), "; my notes\r\n[Hexlark]\r\nFont=2\r\nLCHex=1\r\nInterval=0050\r\n"
                              "Mystery=42\r\nFile0=/home/u/a.bin\r\nFile1=/home/u/b.bin\r\n"
                              "\r\n[Elsewhere]\r\nFile0=keep\r\n");
    const OptionValues s = ReadSettings(IniProfile::Load(path)).Options;
    EXPECT_EQ(s.DefaultFont.MenuId, CM_TERMINALFONT);
    EXPECT_TRUE(s.LCHex);
    EXPECT_EQ(s.Interval, 50u);
}

TEST(Settings, AnEmptyListWritesNothing) {
    TempDir dir;
    const std::string path = dir.File("hexlark/Hexlark.ini");
    EXPECT_TRUE(SaveRecentFiles(path, {}));
    // Not even the folder is made for an empty list; the save below then has to create both folder
    // and file.
    EXPECT_FALSE(std::filesystem::exists(dir.File("hexlark")));
    ASSERT_TRUE(SaveRecentFiles(path, {"/a"}));
    EXPECT_EQ(ReadFile(path), "[Hexlark]\nFile0=/a\n");
}

TEST(Settings, AFullDiskAtExitKeepsTheOldProfile) {
    TempDir dir;
    const std::string original = "[Hexlark]\nFont=1\nFile0=/a\n";
    const std::string path = dir.Write("Hexlark.ini", original);
    const ProfileWriteCalls saved = ProfileWriteSeam();
    // Fails every write as a full disk does, setting errno as the real call would.
    ProfileWriteSeam().Write = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    const bool ok = SaveRecentFiles(path, {"/b", "/a"});
    // Put back before the checks, because the seam is shared and would make later tests fail to
    // write.
    ProfileWriteSeam() = saved;
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadFile(path), original);
}

TEST(Settings, ProfileLocation) {
    // An empty or relative XDG_CONFIG_HOME counts as unset and HOME is used instead. When HOME is
    // no absolute path either, the result is empty rather than a path relative to the current
    // folder.
    const struct {
        const char *xdg, *home, *expected;
    } cases[] = {
        {"/xdg", "/home/u", "/xdg/hexlark/Hexlark.ini"},
        {nullptr, "/home/u", "/home/u/.config/hexlark/Hexlark.ini"},
        {"", "/home/u", "/home/u/.config/hexlark/Hexlark.ini"},
        {"relative/dir", "/home/u", "/home/u/.config/hexlark/Hexlark.ini"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfilePathFrom(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(Settings, ProfilePathFollowsTheEnvironment) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because the calls below may change or free the text that getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(ProfilePath(), "/tmp/cfg/hexlark/Hexlark.ini");
    unsetenv("XDG_CONFIG_HOME");
    // The start of the path depends on who runs the test, from HOME or the user database, so just
    // the end is compared.
    EXPECT_TRUE(ProfilePath().ends_with("/.config/hexlark/Hexlark.ini"));
    // If the variable was not set before, the unsetenv above has already restored that state.
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST(Settings, PreferencesWriteEveryOptionKeyInOrderAndTheNumbersAsTyped) {
    TempDir dir;
    const std::string path = dir.Write("Hexlark.ini", "; mine\n[Hexlark]\nLCHex=1\nFile0=/a\n");
    StoredPreferences p;
    p.Options.DefaultFont = FontChoiceForProfile(2);
    p.Options.HexOffsets = true;
    p.Options.AutoRefresh = true;
    // Both numbers have to be here: saving looks each one up by its key and throws if it is
    // missing.
    p.Typed = {{"Interval", "0050"}, {"Capture", "40000"}};
    p.Options.FollowEnd = true;
    ASSERT_TRUE(SavePreferences(path, p));
    // LCHex is rewritten where it stood, turning from 1 to 0 because it was not chosen. The keys
    // that were missing follow File0 in the option table's order, and the two numbers keep their
    // text, zeros included.
    EXPECT_EQ(ReadFile(path), "; mine\n[Hexlark]\nLCHex=0\nFile0=/a\nFont=2\nHexOffsets=1\n"
                              "StayTiled=0\nMultiScroll=0\nAutoRefresh=1\nFillWindow=0\n"
                              "Interval=0050\nCapture=40000\nHighlightChanges=0\nFollowEnd=1\n");
    // Reading the file back turns the texts into values, so 0050 becomes 50, and the recent file
    // is still there.
    const ProfileSettings s = ReadSettings(IniProfile::Load(path));
    EXPECT_FALSE(s.Options.HighlightChanges);
    EXPECT_TRUE(s.Options.FollowEnd);
    EXPECT_EQ(s.Options.DefaultFont.MenuId, CM_TERMINALFONT);
    EXPECT_EQ(s.Options.Interval, 50u);
    EXPECT_EQ(s.Options.Capture, 40000u);
    EXPECT_EQ(s.RecentFiles, Files{"/a"});
}

TEST(Settings, PreferencesThatCannotBeWrittenLeaveTheProfileWhole) {
    TempDir dir;
    const std::string original = "[Hexlark]\nFont=1\nInterval=900\n";
    const std::string path = dir.Write("Hexlark.ini", original);
    const ProfileWriteCalls saved = ProfileWriteSeam();
    ProfileWriteSeam().Write = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    StoredPreferences p;
    // All of these differ from what the old file gives, so even a partly written profile would not
    // match the original.
    p.Options.HexOffsets = p.Options.LCHex = p.Options.StayTiled = p.Options.Multi.MultiScroll =
        p.Options.AutoRefresh = p.Options.FillWindow = true;
    p.Typed = {{"Interval", "50"}, {"Capture", "1"}};
    const bool ok = SavePreferences(path, p);
    ProfileWriteSeam() = saved;
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadFile(path), original);
}
