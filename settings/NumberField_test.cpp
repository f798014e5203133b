#include "settings/NumberField.h"

#include <gtest/gtest.h>

TEST(NumberFieldTest, KeepsDigitsAndTheCaretWhereTheUserTyped) {
    struct Case {
        const char* Text;
        int Caret;
        FieldEdit Expected;
    } cases[] = {
        {"12a", 3, {"12", 2, 2}},    // a letter typed after 1, 2
        {"12a5", 4, {"125", 3, 3}},  // and then 5
        {"1a2", 2, {"12", 1, 1}},    // typed between the digits
        {"  250", 5, {"250", 3, 3}}, // the set-up's right-aligned number
        {"x5", 2, {"5", 1, 1}},      // pasted before the caret
        {"12", 0, {"12", 0, 0}},     // nothing to remove
        {"9g-+ ", 1, {"9", 1, 1}},   // removals after the caret leave it
        {"", 0, {"", 0, 0}},
        {"\xc3\xa9"
         "1",
         3,
         {"1", 1, 1}}, // bytes of a character outside ASCII
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepDigits(c.Text, c.Caret, c.Caret), c.Expected) << c.Text;
    EXPECT_EQ(KeepDigits("1a23", 1, 4), (FieldEdit{"123", 1, 3})); // a selection
}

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
