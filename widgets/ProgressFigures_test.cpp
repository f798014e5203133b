/*
 * Checks the progress arithmetic against tables of worked cases, and the contrast measure against
 * known ratios. Bar and percentage cases run as separately named tests, while the number cases
 * share one loop.
 */
#include "widgets/ProgressFigures.h"

#include <gtest/gtest.h>

namespace {

struct FiguresCase {
    const char* Name;
    Long Position, Total;
    bool Forward;
    Long BarWidth;
    Long BarLength, Percent;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FiguresCase& c, std::ostream* os) {
    *os << c.Name;
}

class ProgressForTest : public testing::TestWithParam<FiguresCase> {};

TEST_P(ProgressForTest, GivesBarAndPercent) {
    const FiguresCase& c = GetParam();
    const ProgressFigures f = ProgressFor(c.Position, c.Total, c.Forward, c.BarWidth);
    EXPECT_EQ(f.BarLength, c.BarLength);
    EXPECT_EQ(f.Percent, c.Percent);
}

// The shift is done in Long, so that multiples such as 6 * GiB don't overflow an int.
constexpr Long GiB = Long{1} << 30;

// At width 200 the limit for scaling up first is a total of 2000, so 2001 is the first to be
// divided. LastOffsetBackward gives 200 * 999 / 1000 = 199 pixels and 100 - 99 = 1 percent. In
// HalfOfHugeFile, 100 * 2^61 would not fit in 64 bits. ZeroWidthBarIsOnePixel has its width raised
// to 1, then its length of 5 / 10 = 0 raised to 1. The lambda at the end makes each Name part of a
// test's name, so names must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressForTest,
    testing::Values(FiguresCase{"StartForward", 0, 1000, true, 200, 1, 0},
                    FiguresCase{"LastOffsetBackward", 999, 1000, false, 200, 199, 1},
                    FiguresCase{"HalfWaySmallTotal", 500, 1000, true, 200, 100, 50},
                    FiguresCase{"TotalZeroIsOne", 0, 0, true, 200, 1, 0},
                    FiguresCase{"TotalZeroBackward", 0, 0, false, 200, 1, 100},
                    // Above ten bar widths the total is divided first.
                    FiguresCase{"DividedForm", 1001, 2001, true, 200, 100, 50},
                    FiguresCase{"QuarterOfSixGiB", 6 * GiB / 4, 6 * GiB, true, 200, 50, 25},
                    FiguresCase{"HalfOfHugeFile", Long{1} << 61, Long{1} << 62, true, 200, 100, 50},
                    FiguresCase{"ZeroWidthBarIsOnePixel", 5, 10, true, 0, 1, 50}),
    [](const testing::TestParamInfo<FiguresCase>& p) { return std::string(p.param.Name); });

struct NumberCase {
    Long Position;
    bool Hex;
    bool Lower;
    const char* Text;
};

TEST(ProgressNumber, EightHexDigitsOrMoreOrDecimal) {
    const NumberCase cases[] = {
        {4660, true, false, "00001234"},
        {43981, true, true, "0000abcd"},
        {43981, true, false, "0000ABCD"},
        {0, true, false, "00000000"},
        {0xFFFFFFFF, true, false, "FFFFFFFF"},
        {0x100000000, true, false, "100000000"}, // past 4 GiB: one more digit
        {0x17FFF8001, true, true, "17fff8001"},
        {4660, false, false, "4660"},
        {0, false, false, "0"},
        {6 * GiB, false, false, "6442450944"},
    };
    for (const NumberCase& c : cases) {
        // A fresh table for each case keeps one case's letter case from carrying over to the next.
        HexTable table;
        table.SetLowerCase(c.Lower);
        EXPECT_EQ(ProgressNumber(c.Position, c.Hex, table.Digits), c.Text) << c.Position;
    }
}

} // namespace

// Swapping the colours must not change the ratio, so black and white are tried both ways round.
TEST(ContrastRatio, MeasuresAsTheAccessibilityGuidelinesDo) {
    EXPECT_DOUBLE_EQ(ContrastRatio(0x000000, 0xFFFFFF), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(0xFFFFFF, 0x000000), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(0x2A82DA, 0x2A82DA), 1.0);
    EXPECT_NEAR(ContrastRatio(0x777777, 0xFFFFFF), 4.48, 0.01);
    // Qt's light highlight reads better in black than in white.
    EXPECT_GT(ContrastRatio(0x000000, 0x308CC6), ContrastRatio(0xFFFFFF, 0x308CC6));
}
