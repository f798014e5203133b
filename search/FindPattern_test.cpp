/*
 * Checks the conversions of a Find pattern between bytes, hexadecimal digits and characters, and
 * the choice of where a repeated search starts. The conversions run against two character sets,
 * since the same character can have a different byte in each. The tests call plain functions and
 * need no window or file.
 */
#include "core/Helpers.h"
#include "search/FindPattern.h"

#include <gtest/gtest.h>

using Bytes = std::vector<std::uint8_t>;

TEST(FindPattern, TextAndHexAreOnePatternInTwoForms) {
    HexTable upper, lower;
    lower.SetLowerCase(true);
    EXPECT_EQ(HexOfBytes({'A', 'B'}, upper.Digits), "4142");
    EXPECT_EQ(HexOfBytes({0xFF}, upper.Digits), "FF");
    EXPECT_EQ(HexOfBytes({0xFF}, lower.Digits), "ff");
    const CharSet& ansi = AnsiCharSet();
    const CharSet& oem = OemCharSet();
    EXPECT_EQ(BytesOfText(u"AB", ansi), (Bytes{0x41, 0x42}));
    // The euro sign is U+20AC but byte 0x80 in Windows-1252, so a code point cannot simply be cut
    // to its low byte.
    EXPECT_EQ(BytesOfText(u"\u00e9\u20ac", ansi), (Bytes{0xE9, 0x80}));
    EXPECT_EQ(BytesOfText(u"\u00e9\u2591", oem), (Bytes{0x82, 0xB0}));
    // A byte 0 ends what the Text field shows; the pattern keeps it.
    EXPECT_EQ(TextOfBytes({'A', 0, 'B'}, ansi), u"A");
    EXPECT_EQ(TextOfBytes({0xE9, 0xFF}, ansi), u"\u00e9\u00ff");
    EXPECT_EQ(TextOfBytes({0x82, 0xB0}, oem), u"\u00e9\u2591");
    EXPECT_EQ(TextOfBytes({0x81}, ansi), u"\uFFFD"); // no character in Windows-1252
}

TEST(FindPattern, OnlyCharactersOfTheSetStay) {
    const CharSet& ansi = AnsiCharSet();
    const CharSet& oem = OemCharSet();
    EXPECT_TRUE(InCharSet(u'\u00e9', ansi));
    EXPECT_TRUE(InCharSet(u'\u20ac', ansi));
    EXPECT_FALSE(InCharSet(u'\u2591', ansi)); // a box glyph of code page 437 only
    EXPECT_TRUE(InCharSet(u'\u2591', oem));
    EXPECT_FALSE(InCharSet(u'\u20ac', oem));
    EXPECT_FALSE(InCharSet(u'\u4e2d', ansi));
    // U+FFFD is what TextOfBytes gives for a byte without a character, so it stands for no byte of
    // the set.
    EXPECT_FALSE(InCharSet(u'\0', ansi));
    EXPECT_FALSE(InCharSet(u'\uFFFD', ansi));
}

TEST(FindPattern, HexInTheOptionsCase) {
    EXPECT_EQ(HexInCase("aB09fF", true), "ab09ff");
    EXPECT_EQ(HexInCase("aB09fF", false), "AB09FF");
}

TEST(FindPattern, FindAgainKeepsTheDirectionAndReverseTurnsIt) {
    // Beginning counts as forward and End as backward, but a repeat goes on from the current
    // position instead of starting over at either end.
    const struct {
        SearchFrom From;
        SearchFrom Again, Reverse;
    } modes[] = {
        {SearchFrom::Beginning, SearchFrom::CurrentForward, SearchFrom::CurrentBackward},
        {SearchFrom::CurrentForward, SearchFrom::CurrentForward, SearchFrom::CurrentBackward},
        {SearchFrom::End, SearchFrom::CurrentBackward, SearchFrom::CurrentForward},
        {SearchFrom::CurrentBackward, SearchFrom::CurrentBackward, SearchFrom::CurrentForward},
    };
    for (const auto& m : modes) {
        EXPECT_EQ(FindAgainFrom(m.From, false), m.Again) << static_cast<int>(m.From);
        EXPECT_EQ(FindAgainFrom(m.From, true), m.Reverse) << static_cast<int>(m.From);
    }
}
