/*
 * Exercises the command line parser and the pattern conversion on argument lists held in memory;
 * the file names are never opened. Good lines are checked field by field, bad ones for a false
 * result with a message, and number mistakes for the exact wording. The tables make a new case a
 * matter of one more row.
 */
#include "cli/CliArgs.h"

#include <gtest/gtest.h>

namespace {

// Drops the message, for tests that expect success and look only at the parsed fields.
bool Parse(const std::vector<std::string>& args, CliArgs& out) {
    std::string error;
    return ParseCliArgs(args, out, error);
}

} // namespace

TEST(CliArgs, AcceptsEachCommandWithItsOptions) {
    CliArgs a;
    // Covers both ways to give a value, "=" and the next argument, and offsets beyond 32 bits:
    // 0x100000000 is 4294967296, and --to lies 15 above it.
    ASSERT_TRUE(Parse({"dump", "--bytes-per-line", "8", "--decimal", "--lowercase", "--oem",
                       "--from=0x100000000", "--to", "4294967311", "f"},
                      a));
    EXPECT_EQ(a.Command, CliCommand::Dump);
    EXPECT_EQ(a.Dump.BytesPerLine, 8);
    EXPECT_TRUE(a.Dump.Decimal && a.Dump.Lowercase && a.Dump.Oem);
    EXPECT_EQ(a.Dump.From, Long{1} << 32);
    EXPECT_EQ(a.Dump.To, 4294967311);
    EXPECT_EQ(a.Dump.File, "f");

    // The same object is parsed into again and again, so these checks also depend on ParseCliArgs
    // clearing it.
    ASSERT_TRUE(Parse({"find", "--hex", "--ignore-case", "--backward", "4142", "f"}, a));
    EXPECT_EQ(a.Command, CliCommand::Find);
    EXPECT_TRUE(a.Find.Hex && a.Find.IgnoreCase && a.Find.Backward && !a.Find.Oem);
    EXPECT_EQ(a.Find.Pattern, "4142");
    // After "--" an argument that looks like an option is positional, so "--text" becomes the
    // pattern.
    ASSERT_TRUE(Parse({"find", "--", "--text", "f"}, a));
    EXPECT_EQ(a.Find.Pattern, "--text");

    // An option may stand between the two files; the walker collects positionals around it.
    ASSERT_TRUE(Parse({"diff", "a", "--capture", "1", "b"}, a));
    EXPECT_EQ(a.Command, CliCommand::Diff);
    EXPECT_EQ(a.Diff.Capture, 1);
    EXPECT_EQ(a.Diff.File2, "b");

    for (const auto& help : {std::vector<std::string>{"--help"}, {"help"}, {"find", "--help"}}) {
        ASSERT_TRUE(Parse(help, a));
        EXPECT_EQ(a.Command, CliCommand::Help);
    }
    ASSERT_TRUE(Parse({"--version"}, a));
    EXPECT_EQ(a.Command, CliCommand::Version);
}

// The options that take numbers say what is wrong with one as hexlark's --goto does.
TEST(CliArgs, SaysWhatIsWrongWithANumber) {
    // The values sit just outside a limit or break the notation. 4097 is one above the largest
    // line, 0x10000 is 65536, one above the largest capture, and 18446744073709551615 does not fit
    // the signed Long.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"dump", "--bytes-per-line", "4097", "f"},
         "invalid value '4097' for --bytes-per-line: the number is too large; the largest "
         "allowed is 4096"},
        {{"dump", "--from", "18446744073709551615", "f"},
         "invalid value '18446744073709551615' for --from: the number is too large; the "
         "largest allowed is 9223372036854775807"},
        {{"dump", "--to=12ab", "f"},
         "invalid value '12ab' for --to: give decimal digits, or hexadecimal after 0x"},
        {{"diff", "--capture", "0", "a", "b"},
         "invalid value '0' for --capture: the number is too small; the smallest allowed is 1"},
        {{"diff", "--capture", "0x10000", "a", "b"},
         "invalid value '0x10000' for --capture: the number is too large; the largest "
         "allowed is 65535"},
    };
    for (const auto& c : cases) {
        CliArgs a;
        std::string error;
        EXPECT_FALSE(ParseCliArgs(c.args, a, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(CliArgs, RefusesBadCommandLines) {
    // Some rows fail for a reason that is easy to misread. In "--bytes-per-line f" the file name
    // is taken as the number, "--from -1" fails on its range and not as an unknown option, and
    // "dump --capture" uses an option that belongs to diff.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"show", "f"},
        {"dump"},
        {"dump", "a", "b"},
        {"dump", "--bytes-per-line", "0", "f"},
        {"dump", "--bytes-per-line", "4097", "f"},
        {"dump", "--bytes-per-line", "f"},
        {"dump", "--from", "-1", "f"},
        {"dump", "--from", "0x", "f"},
        {"dump", "--from", "12ab", "f"},
        {"dump", "--from", "99999999999999999999", "f"},
        {"dump", "--from", "10", "--to", "9", "f"},
        {"dump", "--oem=1", "f"},
        {"dump", "--capture", "5", "f"},
        {"find", "A"},
        {"find", "--text", "--hex", "41", "f"},
        {"find", "--count", "--context", "2", "41", "f"},
        {"find", "--context", "4097", "41", "f"},
        {"find", "--context", "-1", "41", "f"},
        {"diff", "a"},
        {"diff", "--capture", "0", "a", "b"},
        {"diff", "--capture", "65536", "a", "b"},
        {"diff", "-x", "a", "b"},
    };
    for (const auto& args : bad) {
        CliArgs a;
        std::string error;
        // The last argument labels a failure; the first row has none, and back() on an empty
        // vector is undefined.
        EXPECT_FALSE(ParseCliArgs(args, a, error)) << (args.empty() ? "" : args.back());
        EXPECT_FALSE(error.empty());
    }
}

TEST(CliArgs, PatternBytesInTheChosenCharacterSet) {
    // With ok false the bytes stay empty and are not compared. The same character can differ by
    // set: U+00E9 is 0xE9 in ANSI and 0x82 in OEM.
    const struct {
        const char* pattern;
        bool hex;
        bool oem;
        bool ok;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"AB", false, false, true, {0x41, 0x42}},
        {"\u00E9", false, false, true, {0xE9}},
        {"\u00E9", false, true, true, {0x82}},
        {"\u20AC", false, false, true, {0x80}},
        {"\u20AC", false, true, false, {}},
        // The control-code symbols are OEM characters; in ANSI they only show control bytes.
        {"\t\u263A", false, true, true, {0x09, 0x01}},
        {"\t\u263A", false, false, false, {}},
        {"\u00A7\u00B6\u2022", false, false, true, {0xA7, 0xB6, 0x95}},
        {"\xE9", false, false, false, {}}, // Latin-1, not UTF-8
        {"41ff", true, false, true, {0x41, 0xFF}},
        {"41f", true, false, false, {}},
        {"", true, false, false, {}},
    };
    for (const auto& c : cases) {
        FindArgs f;
        f.Pattern = c.pattern;
        f.Hex = c.hex;
        f.Oem = c.oem;
        std::vector<std::uint8_t> bytes;
        std::string error;
        EXPECT_EQ(CliPatternBytes(f, bytes, error), c.ok) << c.pattern;
        if (c.ok)
            EXPECT_EQ(bytes, c.bytes) << c.pattern;
        else
            EXPECT_FALSE(error.empty());
    }
    // The length limits from both sides, in the default ANSI set where each "x" is one byte: 32
    // pass, 33 and 0 do not.
    FindArgs f;
    std::vector<std::uint8_t> bytes;
    std::string error;
    f.Pattern = std::string(32, 'x');
    EXPECT_TRUE(CliPatternBytes(f, bytes, error));
    f.Pattern = std::string(33, 'x');
    EXPECT_FALSE(CliPatternBytes(f, bytes, error));
    f.Pattern = "";
    EXPECT_FALSE(CliPatternBytes(f, bytes, error));
}
