/*
 * Tests the INI profile first as text in memory and then as a file on disk. The memory tests parse
 * a literal, change it with Set or Remove and compare Text() byte for byte, so an unwanted change
 * to a neighbouring line shows up. The disk tests load, change and save a file in a temporary
 * folder, then read back both the file and the folder's listing, so a leftover temporary file
 * fails them too. Several of them swap system calls through the global ProfileWriteSeam(), which
 * has to be put back before other code saves a profile.
 */
#include "settings/IniProfile.h"
#include "tests/TempDir.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::string_view_literals;

namespace {

// Sorted, because directory_iterator gives the entries in no set order. Comparing the whole list
// with one name shows that a save left no temporary file behind.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Sets (a value) or removes (nullopt) one key in the profile file at path, keeping the rest
// of the file, the way the program's saves load, change and save a profile.
bool SaveOneKey(std::string_view section, std::string_view key,
                std::optional<std::string_view> value, const std::string& path) {
    // A missing file loads as an empty profile, so this same path also creates a new file.
    IniProfile profile = IniProfile::Load(path);
    // A refused Set returns before Save, so the file is not touched. Remove has no failure to
    // report: taking out a key that is not there leaves the text as it was.
    if (!value)
        profile.Remove(section, key);
    else if (!profile.Set(section, key, *value))
        return false;
    return profile.Save(path);
}

// Puts the real system calls back after a test replaced some of them.
class ProfileWriteTest : public testing::Test {
protected:
    // Saved is filled when the fixture is built, before the test body runs, and the destructor
    // also runs when an ASSERT leaves the body early. A replaced call therefore cannot reach the
    // next test.
    ~ProfileWriteTest() override { ProfileWriteSeam() = Saved; }
    ProfileWriteCalls Saved = ProfileWriteSeam();
};

// Each oddity here is one that a rewrite could spoil: a File0 in a section that is not ours,
// blanks around an equals sign, an unknown key, a comment that belongs to the section after it,
// CRLF line ends and a last line without any line end.
const char* const Sample = "; Hexlark settings\r\n"
                           "[Other]\r\n"
                           "File0=not ours\r\n"
                           "\r\n"
                           "[Hexlark]\r\n"
                           "Font = 1\r\n"
                           "Unknown=kept\r\n"
                           "\r\n"
                           "; about the next section\r\n"
                           "[Last]\r\n"
                           "x=1";

} // namespace

// Names match without regard to case, sections of the same name count as one, and the first copy
// of a key wins. So dup gives "first" although [HEXLARK] later sets it to "third", while merged is
// found in that later part.
TEST(IniProfile, ReadsWithTheWindowsRules) {
    // The header "[ other ] trailing words" opens section "other": blanks inside the brackets and
    // text after them are dropped. "[broken" has no closing bracket and opens nothing, so
    // stillother still belongs to "other". The line before the first header belongs to no section.
    const std::string text = "top=before any section\n"
                             "[Hexlark]\n"
                             "  Font\t=  1  \n"
                             "File0=/home/a b/c.bin\r\n"
                             "empty=\n"
                             "; File1=/commented/out\n"
                             "no equals sign\n"
                             "dup=first\n"
                             "dup=second\n"
                             "[ other ] trailing words\n"
                             "other=x\n"
                             "[broken\n"
                             "stillother=y\n"
                             "[HEXLARK]\n"
                             "merged=yes\n"
                             "dup=third\n";
    const IniProfile p(text);
    const struct {
        const char *section, *key, *expected;
    } cases[] = {
        {"Hexlark", "Font", "1"},
        {"hexlark", "FONT", "1"},
        {"Hexlark", "File0", "/home/a b/c.bin"},
        {"Hexlark", "empty", ""},
        {"Hexlark", "File1", "default"},
        {"Hexlark", "; File1", "default"},
        {"Hexlark", "no equals sign", "default"},
        {"Hexlark", "dup", "first"},
        {"Hexlark", "merged", "yes"},
        {"Hexlark", "top", "default"},
        {"Hexlark", "other", "default"},
        {"other", "other", "x"},
        {"other", "stillother", "y"},
        {"Missing", "Font", "default"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p.GetString(c.section, c.key, "default"), c.expected)
            << c.section << "/" << c.key;
}

TEST(IniProfile, ReadsIntegersFromTheLeadingDigits) {
    // Reading stops at the first character that is not a digit, so "12abc" gives 12 and "0x10"
    // gives 0. A sign counts only directly before the digits, which makes "- 5" 0. Numbers too
    // large for an int stop at INT_MAX or INT_MIN instead of wrapping.
    const struct {
        const char* value;
        long expected;
    } cases[] = {
        {"10", 10},
        {"40000", 40000},
        {"abc", 0},
        {"12abc", 12},
        {"", 0},
        {"-5", -5},
        {"+7", 7},
        {"- 5", 0},
        {"0x10", 0},
        {"007", 7},
        {"1 2", 1},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        const IniProfile p(std::string("[s]\nk=") + c.value + "\n");
        EXPECT_EQ(p.GetInt("s", "k", 1234), c.expected) << c.value;
    }
    // The default is for a key that is missing. A key that is present but empty or not a number
    // gives 0, as the table above shows.
    EXPECT_EQ(IniProfile("[s]\n").GetInt("s", "k", 1234), 1234);
    EXPECT_EQ(IniProfile().GetInt("s", "k", -3), -3);
}

TEST(IniProfile, SurvivesCorruptFiles) {
    // The three bytes of a UTF-8 byte order mark stand before the header and must not hide the
    // section.
    std::string text = "\xEF\xBB\xBF[Hexlark]\n";
    // The sv suffix keeps the length of the literal. Appended as a plain C string, the text would
    // end at its first NUL and the junk would never reach the parser.
    text += "Font=2\0\0\0junk\n"sv;
    text += "\0\0\0Interval=5\n"sv;
    text += "File0=/caf\xE9/\xFF\xFE.bin\n";
    text += "Long=" + std::string(10 * 1024 * 1024, '7') + "\n";
    // This loop writes a second File0, "/f0". The check below still expects the earlier one with
    // the invalid UTF-8 bytes, because the first copy wins.
    for (int i = 0; i < 1000; ++i)
        text += "File" + std::to_string(i) + "=/f" + std::to_string(i) + "\n";
    text += "Capture=12\n";
    text += std::string(10 * 1024 * 1024, 'x'); // a last line with no end
    const IniProfile p(text);
    EXPECT_EQ(p.GetInt("Hexlark", "Font", 0), 2);
    EXPECT_EQ(p.GetInt("Hexlark", "Interval", 5000), 5000); // its name starts with NULs
    EXPECT_EQ(p.GetString("Hexlark", "File0", ""), "/caf\xE9/\xFF\xFE.bin");
    EXPECT_EQ(p.GetInt("Hexlark", "Long", 0), INT_MAX);
    EXPECT_EQ(p.GetString("Hexlark", "File999", ""), "/f999");
    EXPECT_EQ(p.GetInt("Hexlark", "Capture", 250), 12);
    // Parsing is not allowed to tidy anything: the mark, the NULs and the unfinished last line
    // must all be there for a later save.
    EXPECT_EQ(p.Text(), text);
}

TEST(IniProfile, WritingKeepsEveryOtherLineByteForByte) {
    IniProfile p{std::string_view(Sample)};
    // Only the value is replaced. "Font = 1" becomes "Font = 2" with the file's own spelling and
    // blanks, although the call says "font".
    EXPECT_TRUE(p.Set("HEXLARK", "font", "2"));
    // [Hexlark] has no File0 yet, and the one in [Other] must not be taken for it. The new line
    // goes after the section's last line with content, ahead of the blank line and the comment
    // that introduces [Last].
    EXPECT_TRUE(p.Set("Hexlark", "File0", "/new/file"));
    // The last line, "x=1", has no line end, so one must be added first or the text would run on
    // as "x=1y=2". The added line ends are CRLF, as in the rest of the file.
    EXPECT_TRUE(p.Set("Last", "y", "2"));
    EXPECT_EQ(p.Text(), "; Hexlark settings\r\n"
                        "[Other]\r\n"
                        "File0=not ours\r\n"
                        "\r\n"
                        "[Hexlark]\r\n"
                        "Font = 2\r\n"
                        "Unknown=kept\r\n"
                        "File0=/new/file\r\n"
                        "\r\n"
                        "; about the next section\r\n"
                        "[Last]\r\n"
                        "x=1\r\n"
                        "y=2\r\n");
    EXPECT_EQ(p.GetString("Hexlark", "File0", ""), "/new/file");
    EXPECT_EQ(p.GetString("Other", "File0", ""), "not ours");
}

// A lone CR ends a value; the bytes after it are not the program's and stay as they are.
TEST(IniProfile, RewritingAKeyKeepsWhatFollowsALoneCr) {
    // The value also leaves out the blanks at its end, but a rewrite keeps them: "/a  " reads as
    // "/a" and becomes "/new  ". In the third case the value is empty and the new text goes
    // between the equals sign and the CR.
    const struct {
        std::string_view text, value, rewritten;
    } cases[] = {
        {"[Hexlark]\nFile0=/a\r; note\nFont=1\n", "/a", "[Hexlark]\nFile0=/new\r; note\nFont=1\n"},
        {"[Hexlark]\r\nFile0 = /a \rFile1=/b\r\n", "/a",
         "[Hexlark]\r\nFile0 = /new \rFile1=/b\r\n"},
        {"[Hexlark]\nFile0=\rx", "", "[Hexlark]\nFile0=/new\rx"},
        {"[Hexlark]\nFile0=/a  \n", "/a", "[Hexlark]\nFile0=/new  \n"},
    };
    for (const auto& c : cases) {
        IniProfile p(c.text);
        EXPECT_EQ(p.GetString("Hexlark", "File0", "default"), c.value) << c.text;
        ASSERT_TRUE(p.Set("Hexlark", "File0", "/new"));
        EXPECT_EQ(p.Text(), c.rewritten);
        // Font is 1 in the first text and missing from the others, where the default is also 1.
        // One check thus serves every case and fails if the rewrite damages the Font line.
        EXPECT_EQ(p.GetString("Hexlark", "Font", "1"), "1");
    }
}

TEST(IniProfile, AddsAMissingSectionAtTheEnd) {
    // With no existing lines to follow, the new ones end in a plain LF, and no blank line is put
    // before the first section.
    IniProfile empty;
    EXPECT_TRUE(empty.Set("Hexlark", "File0", "/a"));
    EXPECT_EQ(empty.Text(), "[Hexlark]\nFile0=/a\n");

    // Here the unfinished "k=v" first gets its line end, then a blank line sets the new section
    // apart.
    IniProfile other{std::string_view("[Other]\nk=v")};
    EXPECT_TRUE(other.Set("Hexlark", "File0", ""));
    EXPECT_EQ(other.Text(), "[Other]\nk=v\n\n[Hexlark]\nFile0=\n");
    // An empty value is a value: the key is found, so the default is not used.
    EXPECT_EQ(other.GetString("Hexlark", "File0", "default"), "");
}

TEST(IniProfile, RemovesEveryCopyOfAKeyAndNothingElse) {
    // Copies of File1 stand twice in one section and once in a second section of the same name,
    // with different case and blanks. File10 shares the beginning of the name, and [Other] has its
    // own File1; both must stay. The emptied [hexlark] header stays as well.
    IniProfile p{std::string_view("[Hexlark]\nFile1=a\nfile1 = b\nFile10=c\n[Other]\nFile1=d\n"
                                  "[hexlark]\nFILE1=e\n")};
    p.Remove("Hexlark", "File1");
    EXPECT_EQ(p.Text(), "[Hexlark]\nFile10=c\n[Other]\nFile1=d\n[hexlark]\n");
    p.Remove("Hexlark", "Missing");
    EXPECT_EQ(p.Text(), "[Hexlark]\nFile10=c\n[Other]\nFile1=d\n[hexlark]\n");
}

TEST(IniProfile, RefusesWhatWouldNotReadBackTheSame) {
    IniProfile p{std::string_view(Sample)};
    // Each entry would be read back as something else. A line feed in the value would add a line
    // "Font=2", a CR would end the value early, and outer blanks would be trimmed away. A key
    // holding "=" would be split too soon, one starting with "[" or ";" would read as a header or
    // a comment, and "]" would close the section name early.
    const struct {
        std::string_view section, key, value;
    } refused[] = {
        {"Hexlark", "File0", "/a\nFont=2"},
        {"Hexlark", "File0", "/a\rb"},
        {"Hexlark", "File0", "/a\0b"sv},
        {"Hexlark", "File0", " /a"},
        {"Hexlark", "File0", "/a\t"},
        {"Hexlark", "a=b", "1"},
        {"Hexlark", "", "1"},
        {"Hexlark", "[x]", "1"},
        {"Hexlark", ";x", "1"},
        {"Hexlark", " x", "1"},
        {"Hex]lark", "x", "1"},
        {"Hex\nlark", "x", "1"},
        {"", "x", "1"},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(p.Set(c.section, c.key, c.value)) << c.section << "/" << c.key;
    // Set must refuse before it changes anything. For "Hex]lark", for example, no half-made
    // section may have been added at the end.
    EXPECT_EQ(p.Text(), Sample);
}

TEST_F(ProfileWriteTest, SavesAtomicallyAndKeepsTheFileMode) {
    TempDir dir;
    const std::string path = dir.Write("Hexlark.ini", Sample);
    // A save that writes a new file and renames it over the old one would leave the new file's own
    // mode, so the old mode has to be carried across. 0640 makes a lost group bit visible.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    IniProfile p = IniProfile::Load(path);
    ASSERT_EQ(p.Origin(), IniProfile::Source::Read);
    ASSERT_TRUE(p.Set("Hexlark", "File0", "/x"));
    ASSERT_TRUE(p.Save(path));
    EXPECT_EQ(ReadFile(path), p.Text());
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"Hexlark.ini"});
}

TEST_F(ProfileWriteTest, CreatesTheFolderAndFollowsALink) {
    TempDir dir;
    const std::string nested = dir.File("config/hexlark/Hexlark.ini");
    // Missing and Unreadable are separate results because they lead to opposite outcomes: a
    // missing file may be created, while one that could not be read must not be replaced.
    EXPECT_EQ(IniProfile::Load(nested).Origin(), IniProfile::Source::Missing);
    EXPECT_TRUE(SaveOneKey("Hexlark", "Font", "1", nested));
    EXPECT_EQ(ReadFile(nested), "[Hexlark]\nFont=1\n");

    const std::string real = dir.Write("real.ini", "[Hexlark]\nFont=0\n");
    const std::string link = dir.File("link.ini");
    // Renaming onto the link itself would turn it into a plain file and leave real.ini with the
    // old text. The save has to work on the file the link points to.
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    EXPECT_TRUE(SaveOneKey("Hexlark", "Font", "2", link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(real), "[Hexlark]\nFont=2\n");
    // Removing the section's only key leaves its header in place.
    EXPECT_TRUE(SaveOneKey("Hexlark", "Font", std::nullopt, link));
    EXPECT_EQ(ReadFile(real), "[Hexlark]\n");
    EXPECT_FALSE(SaveOneKey("Hexlark", "File0", "/a\n/b", link));
    EXPECT_EQ(ReadFile(real), "[Hexlark]\n");
}

// Without write permission the file is its owner's to keep as it is, also for root.
TEST_F(ProfileWriteTest, NeverReplacesAReadOnlyProfile) {
    // Renaming a file over another needs write permission on the folder, not on the file, so the
    // system alone would let these be replaced. The save must look at the mode itself. 0555 shows
    // that execute bits do not count as leave to write.
    for (const mode_t mode : {0444, 0400, 0555}) {
        TempDir dir;
        const std::string path = dir.Write("Hexlark.ini", Sample);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        EXPECT_FALSE(SaveOneKey("Hexlark", "Font", "2", path)) << mode;
        EXPECT_FALSE(SaveOneKey("Hexlark", "Font", std::nullopt, path)) << mode;
        EXPECT_EQ(ReadFile(path), Sample) << mode;
        EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"Hexlark.ini"});
        const std::string link = dir.File("link.ini");
        ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
        // Through a link it is the target's mode that decides.
        EXPECT_FALSE(SaveOneKey("Hexlark", "Font", "2", link)) << mode;
        EXPECT_EQ(ReadFile(path), Sample) << mode;
    }
}

TEST_F(ProfileWriteTest, NeverReplacesAFileItCouldNotRead) {
    TempDir dir;
    const std::string fifo = dir.File("Hexlark.ini");
    // A plain open of a FIFO for reading waits until somebody opens it for writing. Nobody does
    // here, so a Load that opened it that way would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    IniProfile p = IniProfile::Load(fifo); // must not block
    EXPECT_EQ(p.Origin(), IniProfile::Source::Unreadable);
    EXPECT_EQ(p.GetInt("Hexlark", "Font", 5), 5);
    // The change is accepted in memory. It is Save that refuses, and the FIFO must still be there
    // afterwards.
    ASSERT_TRUE(p.Set("Hexlark", "Font", "1"));
    EXPECT_FALSE(p.Save(fifo));
    struct stat st {};
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(IniProfile::Load(dir.Path()).Origin(), IniProfile::Source::Unreadable);
}

TEST_F(ProfileWriteTest, AFailedStepLeavesTheOldFileWhole) {
    // Builds a call that takes whatever arguments it is given, sets errno and returns -1, as a
    // failing system call does. One helper thus fits calls with different parameters.
    auto failWith = [](int error) {
        return [error](auto&&...) {
            errno = error;
            return -1;
        };
    };
    const struct {
        const char* name;
        std::function<void(ProfileWriteCalls&)> install;
    } cases[] = {
        {"read-only folder",
         [&](ProfileWriteCalls& c) {
             c.MakeTemp = failWith(EACCES);
         }},
        {"disk full at once",
         [&](ProfileWriteCalls& c) {
             c.Write = failWith(ENOSPC);
         }},
        {"short write then full",
         [&](ProfileWriteCalls& c) {
             // The first call really writes half of the data and reports that count; the next one
             // fails. The save must notice the short count, try to write the rest, and then drop
             // the half-written temporary file.
             c.Write = [n = 0](int fd, const void* data, std::size_t count) mutable -> ssize_t {
                 if (n++ > 0) {
                     errno = ENOSPC;
                     return -1;
                 }
                 return ::write(fd, data, count / 2);
             };
         }},
        {"write makes no progress",
         [&](ProfileWriteCalls& c) {
             // A count of 0 is no error and sets no errno. A loop that merely went on until
             // everything was written would never end here.
             c.Write = [](int, const void*, std::size_t) {
                 return 0;
             };
         }},
        {"flush fails",
         [&](ProfileWriteCalls& c) {
             // The flush has to succeed before the rename. Otherwise the old file could be
             // replaced by one whose content never reached the disk.
             c.Sync = failWith(EIO);
         }},
        {"rename fails",
         [&](ProfileWriteCalls& c) {
             c.Rename = failWith(EROFS);
         }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.Write("Hexlark.ini", Sample);
        IniProfile p = IniProfile::Load(path);
        ASSERT_TRUE(p.Set("Hexlark", "File0", std::string(5000, 'a')));
        // Installed only after Load and Set, so that just the save meets the failure.
        c.install(ProfileWriteSeam());
        EXPECT_FALSE(p.Save(path)) << c.name;
        // Put back within the loop, so that one case's failure does not carry over into the next.
        ProfileWriteSeam() = Saved;
        EXPECT_EQ(ReadFile(path), Sample) << c.name;
        EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"Hexlark.ini"}) << c.name;
    }
}

TEST_F(ProfileWriteTest, AnInterruptedWriteIsResumed) {
    TempDir dir;
    const std::string path = dir.Write("Hexlark.ini", Sample);
    // The first call is interrupted before it writes anything, and each later one takes at most 7
    // bytes. The save must retry after EINTR and move on by the count returned, or the file would
    // come out short or with repeated pieces.
    ProfileWriteSeam().Write = [n = 0](int fd, const void* data, std::size_t count) mutable {
        if (n++ == 0) {
            errno = EINTR;
            // Both returns need the same type, or the lambda's return type could not be deduced.
            return ssize_t{-1};
        }
        return ::write(fd, data, std::min<std::size_t>(count, 7));
    };
    IniProfile p = IniProfile::Load(path);
    ASSERT_TRUE(p.Set("Hexlark", "Font", "0"));
    EXPECT_TRUE(p.Save(path));
    EXPECT_EQ(ReadFile(path), p.Text());
}

// A real short write: past the file size limit the kernel writes what fits and then fails,
// sending SIGXFSZ, whose default action would end the program. It runs in a child process,
// with the signal's default action, so that a failure cannot take the tests with it.
TEST_F(ProfileWriteTest, ARealShortWriteIsCaught) {
    TempDir dir;
    const std::string path = dir.Write("Hexlark.ini", Sample);
    IniProfile p = IniProfile::Load(path);
    // The value alone is 20000 bytes, well past the limit of 8192 that the child sets for itself,
    // so the write must be cut short.
    ASSERT_TRUE(p.Set("Hexlark", "File0", std::string(20000, 'b')));
    // The child exits with 0 only if Save reported failure and the signal's action is the default
    // again afterwards; std::signal returns the action that was in force. If Save let the signal
    // through, the child would be killed and not exit at all, which also fails the test. The
    // lowered limit ends with the child.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit small{};
            getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 8192;
            setrlimit(RLIMIT_FSIZE, &small);
            const bool saved = p.Save(path);
            std::exit(!saved && std::signal(SIGXFSZ, SIG_DFL) == SIG_DFL ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // The parent looks at what the child left on disk: the old text and no temporary file.
    EXPECT_EQ(ReadFile(path), Sample);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"Hexlark.ini"});
}

TEST_F(ProfileWriteTest, ARealReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; the seam test covers this";
    TempDir dir;
    const std::string path = dir.Write("Hexlark.ini", Sample);
    ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
    EXPECT_FALSE(SaveOneKey("Hexlark", "Font", "2", path));
    // Deleting a file needs write permission on its folder, so this is given back before the
    // temporary folder is cleared away.
    chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(ReadFile(path), Sample);
}
