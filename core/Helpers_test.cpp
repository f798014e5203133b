/*
 * Pins down the helpers' results, in many tests by walking a table of cases and naming the failing
 * one in the message. The paths are chosen around the limits of the shortening: one character too
 * long, or with no separator to cut at. The texts mix whole, broken and forbidden UTF-8, and the
 * numbers lie on both sides of the bounds. The tests share no state, so they can run in any order.
 */
#include "core/Helpers.h"

#include <gtest/gtest.h>

TEST(ShortenPath, KeepsPathsThatFit) {
    const std::string exact(40, 'a');
    EXPECT_EQ(ShortenPath(exact, 40), exact);
    EXPECT_EQ(ShortenPath("/etc/hosts", 40), "/etc/hosts");
}

TEST(ShortenPath, CutsAtADirectoryBoundary) {
    // 46 characters, the worked example on a Linux path.
    const std::string path = "/usr/windows/system/drivers/network/protocol.dl";
    ASSERT_EQ(path.size(), 47u);
    EXPECT_EQ(ShortenPath(path, 40), "/.../system/drivers/network/protocol.dl");
    // 1 + 19 + 1 + 20 = 41 characters, one too many. The whole first component goes, as the cut
    // falls at a separator, and 25 characters are left.
    const std::string oneOver = "/" + std::string(19, 'a') + "/" + std::string(20, 'b');
    ASSERT_EQ(oneOver.size(), 41u);
    EXPECT_EQ(ShortenPath(oneOver, 40), "/.../" + std::string(20, 'b'));
    // A relative path keeps its first component: 8 characters, 4 for the ellipsis and 9 for the
    // last component with its separator make 21 of the 22 allowed.
    EXPECT_EQ(ShortenPath("relative/dir/name/file.txt", 22), "relative/.../file.txt");
}

TEST(ShortenPath, AlwaysFitsEvenWithoutASeparator) {
    // In each case no separator leaves a result that fits, so the tail is taken by a count of
    // characters. Limits of 3 and 0 leave no room for three dots and a character.
    const struct {
        std::string src;
        std::size_t max;
    } cases[] = {
        {std::string(100, 'x'), 40},
        {"/" + std::string(100, 'x'), 40},
        {"/a/" + std::string(100, 'x'), 40},
        {std::string(60, 'y') + "/tail", 10},
        {"/abc/def", 3},
        {"/abc/def", 0},
    };
    for (const auto& c : cases) {
        EXPECT_LE(ShortenPath(c.src, c.max).size(), c.max) << c.src;
    }
}

// Counts characters, not bytes: "é" is two bytes, "€" three; a stray byte is one.
TEST(ShortenPath, CountsAndCutsWholeCharacters) {
    const std::string e = "\xC3\xA9", euro = "\xE2\x82\xAC";
    auto times = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    // In the second case, 42 characters with a limit of 40, the search for a separator starts at
    // character 42 - 40 + 4 = 6 and finds the one at 21. Counted in bytes, the same text would be
    // 102 long.
    const struct {
        std::string src;
        std::size_t max;
        std::string shortened;
    } cases[] = {
        // 40 characters in 80 bytes fit as they are.
        {"/" + times(e, 19) + "/" + times(e, 19), 40, "/" + times(e, 19) + "/" + times(e, 19)},
        // The cut lands on the separator counted in characters.
        {"/" + times(e, 20) + "/" + times(euro, 20), 40, "/.../" + times(euro, 20)},
        {"/data/" + times(e, 30) + "/" + times(e, 10) + ".bin", 30,
         "/.../" + times(e, 10) + ".bin"},
        // No separator to cut at: whole characters of the tail after "...".
        {times(e, 50), 10, "..." + times(e, 7)},
        {"/" + times(euro, 50), 3, times(euro, 3)},
        // Bytes that are not UTF-8 stay as they are, each counted as one.
        {"/\xFF\xFE/" + std::string(40, 'a'), 44, "/\xFF\xFE/" + std::string(40, 'a')},
        {std::string(20, '\xE9'), 10, "..." + std::string(7, '\xE9')},
        {times(e, 5) + "\xC3", 4, "..." + std::string("\xC3")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortenPath(c.src, c.max), c.shortened) << c.src << " " << c.max;
}

TEST(HexToLong, ParsesAtMostEightDigits) {
    // The ninth digit is ignored, not refused.
    const struct {
        const char* text;
        bool ok;
        std::int32_t value;
    } cases[] = {
        {"", true, 0},          {"1a2B", true, 0x1A2B}, {"123456789", true, 0x12345678},
        {"FFFFFFFF", true, -1}, {"12G4", false, 0},     {" 1", false, 0},
    };
    for (const auto& c : cases) {
        // Starts at a value that no case expects, so a call that left it unwritten would fail.
        std::int32_t v = 99;
        EXPECT_EQ(HexToLong(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(LongToHex, WritesExactlyTheDigitsAskedFor) {
    HexTable table;
    // Filled with a mark that is no digit, so that a write past the digits asked for shows.
    char buf[17] = "################";
    LongToHex(buf, 0x1F, 4, table.Digits);
    EXPECT_EQ(std::string(buf, 5), "001F#");
    LongToHex(buf, static_cast<std::uint32_t>(-1), 8, table.Digits);
    EXPECT_EQ(std::string(buf, 8), "FFFFFFFF");
    table.SetLowerCase(true);
    LongToHex(buf, static_cast<std::uint32_t>(-1), 8, table.Digits);
    EXPECT_EQ(std::string(buf, 8), "ffffffff");
    LongToHex(buf, 0x123456789ABull, 12, table.Digits);
    EXPECT_EQ(std::string(buf, 12), "0123456789ab");
    buf[0] = '#';
    LongToHex(buf, 5, 0, table.Digits);
    EXPECT_EQ(buf[0], '#');
    // Comparing as a C string also shows that the terminator survived both changes of case.
    table.SetLowerCase(false);
    EXPECT_STREQ(table.Digits, "0123456789ABCDEF");
}

TEST(LongMinMax, TiesGiveTheFirstArgument) {
    EXPECT_EQ(LongMin(5, 5), 5);
    EXPECT_EQ(LongMax(0, -1), 0);
    EXPECT_EQ(LongMin(-3, 2), -3);
    EXPECT_EQ(LongMax(Long{1} << 40, 7), Long{1} << 40);
}

TEST(EscapeControls, WritesWhatCouldActAsAControlAsEscapes) {
    // The text with a NUL is given its length, as a string made from the literal alone would end
    // there. C2 85 and C2 9B are control characters of two bytes; C2 A0 is the first character
    // past them.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain name.bin", "plain name.bin"},
        {"two\nlines\r", "two\\x0Alines\\x0D"},
        {std::string("nul\0tab\t", 8), "nul\\x00tab\\x09"},
        {"\x1B]0;title\x07", "\\x1B]0;title\\x07"},
        {"del\x7F", "del\\x7F"},
        {"c1 \xC2\x85 \xC2\x9B, not \xC2\xA0", "c1 \\xC2\\x85 \\xC2\\x9B, not \xC2\xA0"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"}, // characters stay
        {"latin1 \xE9, cut \xE2\x82", "latin1 \\xE9, cut \\xE2\\x82"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeControls(c.text), c.shown) << c.shown;
}

TEST(Utf8Decode, DecodesWellFormedCharactersAndRefusesTheRest) {
    // next is where decoding goes on: past the whole character when it is well formed, one byte on
    // when it is not.
    const struct {
        std::string text;
        bool ok;
        char32_t c;
        std::size_t next;
    } cases[] = {
        {"A", true, U'A', 1},
        {"\u00E9x", true, U'\u00E9', 2},
        {"\u20AC", true, U'\u20AC', 3},
        {"\U0010FFFF", true, U'\U0010FFFF', 4},
        {"\xE9", false, 0, 1},             // Latin-1
        {"\xC0\x80", false, 0, 1},         // overlong
        {"\xED\xA0\x80", false, 0, 1},     // surrogate
        {"\xF4\x90\x80\x80", false, 0, 1}, // past U+10FFFF
        {"\xE2\x82", false, 0, 1},         // cut short
    };
    for (const auto& t : cases) {
        std::size_t at = 0;
        char32_t c = 0;
        EXPECT_EQ(Utf8Decode(t.text, at, c), t.ok) << t.text;
        EXPECT_EQ(at, t.next) << t.text;
        // A refused byte is left in c as it is, 0xE9 for the first such case, so the table's 0 is
        // not compared.
        if (t.ok) {
            EXPECT_EQ(c, t.c) << t.text;
        }
    }
}

// Offsets and counts on both command lines: what is wrong with a number is said the same
// way by each.
TEST(NumberMistake, SaysWhatIsWrongWithANumber) {
    const std::string digits = "give decimal digits, or hexadecimal after 0x";
    const std::string large = "the number is too large; the largest allowed is ";
    // 2^63 - 1 is the largest Long. 2^63 and 2^64 - 1 still fit the unsigned type they are read
    // into and fail on the check against Long, while 2^64 already fails in the reading; both ways
    // must give the same message.
    const struct {
        std::string text;
        Long low, high;
        std::string mistake;
        Long value;
    } cases[] = {
        {"0", 0, INT64_MAX, "", 0},
        {"0x1f", 0, INT64_MAX, "", 31},
        {"9223372036854775807", 0, INT64_MAX, "", INT64_MAX},
        {"0x7FFFFFFFFFFFFFFF", 0, INT64_MAX, "", INT64_MAX},
        {"9223372036854775808", 0, INT64_MAX, large + "9223372036854775807", 0},
        {"18446744073709551615", 0, INT64_MAX, large + "9223372036854775807", 0},
        {"18446744073709551616", 0, INT64_MAX, large + "9223372036854775807", 0},
        {std::string(40, '9'), 0, INT64_MAX, large + "9223372036854775807", 0},
        {"0x10000000000000000", 0, INT64_MAX, large + "9223372036854775807", 0},
        {"4097", 1, 4096, large + "4096", 0},
        {"4096", 1, 4096, "", 4096},
        {"0", 1, 4096, "the number is too small; the smallest allowed is 1", 0},
        {"", 0, INT64_MAX, digits, 0},
        {"0x", 0, INT64_MAX, digits, 0},
        {"-1", 0, INT64_MAX, digits, 0},
        {"+1", 0, INT64_MAX, digits, 0},
        {"12ab", 0, INT64_MAX, digits, 0},
        {"1F", 0, INT64_MAX, digits, 0},
        {"99999999999999999999x", 0, INT64_MAX, digits, 0},
        {" 1", 0, INT64_MAX, digits, 0},
    };
    for (const auto& c : cases) {
        // A mistake must leave this 0 as it is.
        Long value = 0;
        EXPECT_EQ(NumberMistake(c.text, c.low, c.high, value), c.mistake) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        // ParseNumber takes no bounds, so it can be compared only where the case allows every Long
        // from 0 up. It comes last because it writes to the same value.
        if (c.low == 0 && c.high == INT64_MAX) {
            EXPECT_EQ(ParseNumber(c.text, value), c.mistake.empty()) << c.text;
        }
    }
}
