/*
 * Checks the field reader against a table: 9999999 just fits its seven places, while 99999999 is
 * one digit too long and gives 0.
 */
#include "settings/NumberField.h"

#include <gtest/gtest.h>

TEST(NumberFieldTest, ValueOfTheText) {
    struct Case {
        const char* Text;
        long Value;
    } cases[] = {
        {"125", 125}, {"0050", 50},         {"  40000", 40000}, {"65536", 65536},
        {"", 0},      {"   ", 0},           {"12 ", 0},         {"1a", 0},
        {"-5", 0},    {"9999999", 9999999}, {"99999999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldValue(c.Text), c.Value) << c.Text;
}
