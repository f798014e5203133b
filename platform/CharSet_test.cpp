/*
 * Checks the two single-byte character sets against fixed byte and character pairs in both
 * directions, then sweeps the byte range for round trips and for stable lower-casing.
 */
#include "platform/CharSet.h"

#include <gtest/gtest.h>

TEST(CharSet, MapsBothSetsToUnicode) {
    const CharSet& ansi = AnsiCharSet();
    const CharSet& oem = OemCharSet();
    EXPECT_EQ(ansi.Glyph(0xE9), U'é');
    EXPECT_EQ(ansi.Glyph(0x80), U'€');
    EXPECT_EQ(ansi.Glyph(0x81), U'.'); // unassigned in Windows-1252
    EXPECT_EQ(oem.Glyph(0x01), U'☺');
    EXPECT_EQ(oem.Glyph(0xB0), U'░');
    EXPECT_EQ(oem.Glyph(0xE1), U'ß');
    EXPECT_EQ(ansi.FirstChar, 0x20);
    EXPECT_EQ(oem.FirstChar, 0x01);
    EXPECT_EQ(oem.FromUnicode(U'░'), 0xB0);
    // A character the set lacks gives -1, which no byte value can equal.
    EXPECT_EQ(ansi.FromUnicode(U'░'), -1);
    EXPECT_EQ(BytesToUtf8("A\xE9\xFF", ansi), "Aéÿ");
}

TEST(CharSet, TextToBytesTakesTheCodesTheFontDraws) {
    const struct {
        bool ansi;
        char32_t c;
        int byte;
    } cases[] = {
        {true, U'§', 0xA7},  {true, U'¶', 0xB6},  {true, U'•', 0x95},
        {true, U'☺', -1},    {true, U'A', 0x41},  {false, U'§', 0x15},
        {false, U'¶', 0x14}, {false, U'•', 0x07}, {false, U'☺', 0x01},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharSetFor(c.ansi).FromUnicode(c.c), c.byte)
            << c.ansi << " U+" << std::hex << static_cast<unsigned>(c.c);
    }
    // Every character the ANSI font draws maps back to its own byte.
    const CharSet& ansi = AnsiCharSet();
    // An int counter can step past 255, where a byte would wrap to 0.
    for (int b = ansi.FirstChar; b <= ansi.LastChar; ++b) {
        if (ansi.ToUnicode[b]) {
            EXPECT_EQ(ansi.FromUnicode(ansi.ToUnicode[b]), b) << b;
        }
    }
}

TEST(CharSet, AnsiLowerFoldsLettersOnly) {
    EXPECT_EQ(AnsiLower('A'), 'a');
    EXPECT_EQ(AnsiLower('z'), 'z');
    EXPECT_EQ(AnsiLower('@'), '@');
    EXPECT_EQ(AnsiLower(0xC9), 0xE9);
    // It sits among the accented capitals, 0x20 below the division sign 0xF7, so a plain offset
    // would turn one sign into the other.
    EXPECT_EQ(AnsiLower(0xD7), 0xD7); // multiplication sign
    // This pair is 0x10 apart and the next 0x60, so no single offset serves.
    EXPECT_EQ(AnsiLower(0x8A), 0x9A);
    EXPECT_EQ(AnsiLower(0x9F), 0xFF);
    // Folding twice must equal folding once, for non-letters too.
    for (int b = 0; b < 256; ++b) {
        const auto lower = AnsiLower(static_cast<std::uint8_t>(b));
        EXPECT_EQ(AnsiLower(lower), lower) << b;
    }
}
