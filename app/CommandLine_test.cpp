/*
 * Tests the command line parser mostly through one table, in which each row gives the arguments
 * and the expected outcome. The rows run through a single loop that checks either the error
 * message or the whole request. Two smaller tests cover what the table leaves out: the text of the
 * offset as typed, and the form of the full paths.
 */
#include "app/CommandLine.h"
#include "app/DirectoryListing.h"

#include <gtest/gtest.h>

namespace {

// Rows fill the fields by position, so a new field belongs at the end. Those a row leaves out keep
// their defaults and are still compared, so a plain file row also checks that no offset or flag
// was set.
struct LineCase {
    std::vector<std::string> Args;
    StartMode Mode;
    std::vector<std::string> Files; // as given; the parser makes them full paths
    bool GoTo = false;
    Long Offset = 0;
    bool Differences = false;
    bool NewWindow = false;
    const char* ErrorPart = ""; // a part of the message, for errors
};

} // namespace

// The rows cover plain names, both forms of --goto, the end of options, Qt's options, and then the
// mistakes.
TEST(CommandLine, TakesFilesAndOptionsAsTheTableSays) {
    // Offsets are tried at their edges. 0x1F is 1 * 16 + 15 = 31, while 1F without the prefix is
    // refused. 9223372036854775807 is the largest 64-bit signed value and is accepted;
    // 9223372036854775808, and the same number written as 0x8000000000000000, are one too many.
    // For a repeated --goto the row expects the last value, 2.
    const LineCase cases[] = {
        {{}, StartMode::Frame, {}},
        {{"/tmp/b", "a"}, StartMode::Frame, {"/tmp/b", "a"}},
        {{"/x/a", "/x/missing", "/x/c"}, StartMode::Frame, {"/x/a", "/x/missing", "/x/c"}},
        {{"-"}, StartMode::Frame, {"-"}},
        {{"--goto=0x1F", "/a"}, StartMode::Frame, {"/a"}, true, 31},
        {{"--goto=0X1f", "/a"}, StartMode::Frame, {"/a"}, true, 31},
        {{"/a", "--goto=31", "/b"}, StartMode::Frame, {"/a", "/b"}, true, 31},
        {{"--goto", "4096", "/a"}, StartMode::Frame, {"/a"}, true, 4096},
        {{"--goto=9223372036854775807", "/a"}, StartMode::Frame, {"/a"}, true, INT64_MAX},
        {{"--goto=1", "--goto=2", "/a"}, StartMode::Frame, {"/a"}, true, 2},
        {{"--differences", "/a", "/b"}, StartMode::Frame, {"/a", "/b"}, false, 0, true},
        {{"--new-window", "/a"}, StartMode::Frame, {"/a"}, false, 0, false, true},
        {{"--", "--goto=1", "-x", "--"}, StartMode::Frame, {"--goto=1", "-x", "--"}},
        {{"/a", "--", "--help"}, StartMode::Frame, {"/a", "--help"}},
        // Qt's own options are Qt's, and take their values with them.
        {{"-style", "Fusion", "/a", "-reverse", "-platform=xcb", "/b"},
         StartMode::Frame,
         {"/a", "/b"}},
        {{"-qwindowgeometry", "640x480+0+0", "-stylesheet=x.qss"}, StartMode::Frame, {}},
        {{"--help", "/a"}, StartMode::Help, {}},
        {{"--version"}, StartMode::Version, {}},
        {{"--bogus"},
         StartMode::Error,
         {},
         false,
         0,
         false,
         false,
         "unrecognized option '--bogus'"},
        {{"-x", "/a"}, StartMode::Error, {}, false, 0, false, false, "unrecognized option '-x'"},
        {{"--help=1"}, StartMode::Error, {}, false, 0, false, false, "'--help' takes no value"},
        {{"--new-window=yes", "/a"},
         StartMode::Error,
         {},
         false,
         0,
         false,
         false,
         "takes no value"},
        {{"/a", "--goto"}, StartMode::Error, {}, false, 0, false, false, "needs an offset"},
        {{"/a", "-style"}, StartMode::Error, {}, false, 0, false, false, "'-style' needs a value"},
        {{"--style=Fusion"}, StartMode::Error, {}, false, 0, false, false, "'--style=Fusion'"},
        {{"--goto=abc", "/a"}, StartMode::Error, {}, false, 0, false, false, "offset 'abc'"},
        {{"--goto=-1", "/a"}, StartMode::Error, {}, false, 0, false, false, "offset '-1'"},
        {{"--goto=", "/a"}, StartMode::Error, {}, false, 0, false, false, "offset ''"},
        {{"--goto=0x", "/a"}, StartMode::Error, {}, false, 0, false, false, "offset '0x'"},
        {{"--goto=1F", "/a"}, StartMode::Error, {}, false, 0, false, false, "offset '1F'"},
        {{"--goto=9223372036854775808", "/a"},
         StartMode::Error,
         {},
         false,
         0,
         false,
         false,
         "invalid offset"},
        {{"--goto=18446744073709551615", "/a"},
         StartMode::Error,
         {},
         false,
         0,
         false,
         false,
         "the number is too large; the largest allowed is 9223372036854775807"},
        {{"--goto=0x8000000000000000", "/a"},
         StartMode::Error,
         {},
         false,
         0,
         false,
         false,
         "the number is too large; the largest allowed is 9223372036854775807"},
        {{"--goto=12ab", "/a"},
         StartMode::Error,
         {},
         false,
         0,
         false,
         false,
         "give decimal digits, or hexadecimal after 0x"},
        {{"--goto=5"}, StartMode::Error, {}, false, 0, false, false, "at least one FILE"},
        {{"--differences", "/a"}, StartMode::Error, {}, false, 0, false, false, "not 1"},
        {{"--differences", "/a", "/b", "/c"},
         StartMode::Error,
         {},
         false,
         0,
         false,
         false,
         "exactly two FILEs, not 3"},
        {{"--goto=1", "--differences", "/a", "/b"},
         StartMode::Error,
         {},
         false,
         0,
         false,
         false,
         "cannot be used together"},
        // A mistake is reported even beside --help, as it is in the order given.
        {{"--bogus", "--help"}, StartMode::Error, {}, false, 0, false, false, "'--bogus'"},
    };
    for (const LineCase& c : cases) {
        // The rows have no names, so the joined arguments identify the failing one.
        std::string shown;
        for (const std::string& a : c.Args)
            shown += a + " ";
        const CommandLine line = ParseCommandLine(c.Args);
        EXPECT_EQ(line.Mode, c.Mode) << shown;
        // An error row is judged by its message alone, because the parser returns no request with
        // it.
        if (c.Mode == StartMode::Error) {
            // Only a part is compared, so a row names the words that matter to it and the rest of
            // the message can change.
            EXPECT_NE(line.Error.find(c.ErrorPart), std::string::npos) << shown << line.Error;
            // The prefix and the hint come from one place in the parser, and are checked for each
            // kind of mistake.
            EXPECT_TRUE(line.Error.starts_with("hexlark: ")) << line.Error;
            EXPECT_NE(line.Error.find("hexlark --help"), std::string::npos) << line.Error;
            continue;
        }
        // The expected names go through the same FullPath as the parser's, because a relative name
        // such as "a" depends on the directory the test runs in. This loop therefore checks which
        // names are taken and in what order, not how a path is made.
        std::vector<std::string> full;
        for (const std::string& f : c.Files)
            full.push_back(FullPath(f));
        // The help row expects no files although "/a" is given: the parser returns before it
        // copies the names into the request.
        EXPECT_EQ(line.Request.Files, full) << shown;
        EXPECT_EQ(line.Request.GoTo, c.GoTo) << shown;
        EXPECT_EQ(line.Request.Offset, c.Offset) << shown;
        EXPECT_EQ(line.Request.Differences, c.Differences) << shown;
        EXPECT_EQ(line.NewWindow, c.NewWindow) << shown;
    }
}

// 0x0100 and 256 are the same offset, 1 * 256, so only the kept text can tell them apart. The two
// calls also cover the joined and the separate form of the option.
TEST(CommandLine, KeepsTheOffsetAsGivenForTheMessage) {
    EXPECT_EQ(ParseCommandLine({"--goto=0x0100", "/a"}).Request.OffsetText, "0x0100");
    EXPECT_EQ(ParseCommandLine({"--goto", "256", "/a"}).Request.OffsetText, "256");
}

// Here the paths are checked against literal text instead of against FullPath itself.
TEST(CommandLine, FilesBecomeFullPathsAsTheOpenDialogMakesThem) {
    const CommandLine line = ParseCommandLine({"sub/../x.bin", "/tmp//y"});
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(line.Request.Files.size(), 2u);
    // The current directory is not known, so the relative name is checked by its shape: absolute,
    // the right ending, and "sub/.." resolved away.
    EXPECT_TRUE(line.Request.Files[0].starts_with('/'));
    EXPECT_TRUE(line.Request.Files[0].ends_with("/x.bin"));
    EXPECT_EQ(line.Request.Files[0].find(".."), std::string::npos);
    // An absolute name has one exact answer, with the double slash reduced to one.
    EXPECT_EQ(line.Request.Files[1], "/tmp/y");
}
