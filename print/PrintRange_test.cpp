/*
 * Checks the range arithmetic, the offset parser, the page wording and the order of the range
 * checks with fixed numbers. No test needs a printer or a window, as the functions work on plain
 * values.
 */
#include "print/PrintRange.h"

#include <gtest/gtest.h>

TEST(PrintRange, RangesOfTheThreeChoices) {
    DumpState w;
    w.BytesPerLine = 16;
    w.CharHeight = 16;
    w.TopLine = 2;
    // 10 whole rows and part of one in 170 pixels.
    EXPECT_EQ(VisibleRange(w, 170, 10000).From, 32);
    EXPECT_EQ(VisibleRange(w, 170, 10000).To, 12 * 16 - 1);
    // Lines reaching past the end stop at the last byte.
    EXPECT_EQ(VisibleRange(w, 170, 100).To, 99);
    EXPECT_EQ(WholeFileRange(2001).To, 2000);
    const PrintMemory remembered{PrintScope::Range, 50, 5000};
    EXPECT_EQ(RememberedRange(remembered, 1000).From, 50);
    EXPECT_EQ(RememberedRange(remembered, 1000).To, 999);
    // With size 0 the upper bound is -1, which must be lifted to 0.
    EXPECT_EQ(RememberedRange(remembered, 0).From, 0);
    EXPECT_EQ(RememberedRange(remembered, 0).To, 0);
}

TEST(PrintRange, ParsesOffsetsOfAnySize) {
    EXPECT_EQ(ParseOffset("", true), 0);
    EXPECT_EQ(ParseOffset("", false), 0);
    // 7 * 256 + 13 * 16 + 0 = 2000, in either case of the letter.
    EXPECT_EQ(ParseOffset("7d0", true), 2000);
    EXPECT_EQ(ParseOffset("7D0", true), 2000);
    EXPECT_EQ(ParseOffset("2000", false), 2000);
    // The braces refuse a narrowing constant, so this would not compile if Long had only 32 bits.
    EXPECT_EQ(ParseOffset("80000000", true), Long{0x80000000});
    EXPECT_EQ(ParseOffset("5000000000", false), Long{5000000000});
    EXPECT_EQ(ParseOffset("7FFFFFFFFFFFFFFF", true), INT64_MAX);
    EXPECT_EQ(ParseOffset("8000000000000000", true), 0); // too large for an offset
    // Twenty nines overflow even an unsigned 64-bit value, so the parser has to stop before it
    // multiplies.
    EXPECT_EQ(ParseOffset("99999999999999999999", false), 0);
}

TEST(PrintRange, PagesText) {
    EXPECT_EQ(PagesText(1), "1 page.");
    EXPECT_EQ(PagesText(0), "0 pages.");
    EXPECT_EQ(PagesText(3), "3 pages.");
}

TEST(PrintRange, ChecksOnPrint) {
    // Where both offsets lie beyond the end, as in 3000 to 4000, From is the one reported.
    const struct {
        Long from, to, size;
        RangeCheck check;
    } cases[] = {
        {0, 1999, 2000, RangeCheck::Ok},
        {7, 7, 2000, RangeCheck::Ok},
        {2000, 10, 2000, RangeCheck::FromBeyond}, // From = size names From
        {3000, 4000, 2000, RangeCheck::FromBeyond},
        {0, 2000, 2000, RangeCheck::ToBeyond},
        {10, 5, 2000, RangeCheck::Reversed},
        {0, 0, 0, RangeCheck::FromBeyond}, // nothing of an empty file can be printed
        {-1, 5, 2000, RangeCheck::FromBeyond},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckRange(c.from, c.to, c.size), c.check) << c.from << ".." << c.to;
}
