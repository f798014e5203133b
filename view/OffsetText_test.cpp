/*
 * Checks both conversions against literal values, including ones that need more than 32 bits and
 * ones that need more than 64.
 */
#include "view/OffsetText.h"

#include <gtest/gtest.h>

TEST(OffsetText, EntriesShowInTheRadixWithTheColumnsDigits) {
    HexTable upper, lower;
    // Only the digit table decides the letter case of the output.
    lower.SetLowerCase(true);
    EXPECT_EQ(OffsetEntryText(0x12345, true, 4, upper.Digits), "2345"); // lowest D digits
    EXPECT_EQ(OffsetEntryText(0xABC, true, 4, lower.Digits), "0abc");
    EXPECT_EQ(OffsetEntryText(0x17FFFFFFF, true, 9, upper.Digits), "17FFFFFFF");
    EXPECT_EQ(OffsetEntryText(12345, false, 2, upper.Digits), "12345"); // in full
}

TEST(OffsetText, ValuesAreReadIn64Bits) {
    EXPECT_EQ(OffsetValue("", true), 0u);
    EXPECT_EQ(OffsetValue("fff", true), 0xFFFu);
    EXPECT_EQ(OffsetValue("FFF", true), 0xFFFu);
    EXPECT_EQ(OffsetValue("80000000", true), 0x80000000u);
    EXPECT_EQ(OffsetValue("17fffffff", true), 0x17FFFFFFFu);
    EXPECT_EQ(OffsetValue("99", false), 99u);
    // Twenty nines exceed the 64-bit maximum, 18446744073709551615.
    EXPECT_EQ(OffsetValue("6442450943", false), 6442450943u);
    // Too large for any file: refused as beyond its end.
    EXPECT_EQ(OffsetValue("99999999999999999999", false), UINT64_MAX);
    // Seventeen hexadecimal digits need 68 bits.
    EXPECT_EQ(OffsetValue("FFFFFFFFFFFFFFFFF", true), UINT64_MAX);
}
