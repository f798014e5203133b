/*
 * Checks the width, visibility and letter case answers against small tables of characters,
 * printing the code point in hexadecimal when one fails.
 */
#include "encoding/CharWidth.h"

#include <gtest/gtest.h>

// The cases cover both ways of looking up: 0x20000 and the emoji lie above the table and go
// through the range search. 0xE000 is in neither list and so gets the defaults, narrow and
// visible.
TEST(CharWidth, WideAndVisibleCharacters) {
    const struct {
        char32_t C;
        bool Wide, Visible;
    } cases[] = {
        {U'A', false, true},     {U'é', false, true},     {U'あ', true, true},
        {U'日', true, true},     {U'한', true, true},     {U'Ａ', true, true},
        {U'ｱ', false, true},     {U'😀', true, true},     {0x3000, true, true},
        {0x0301, false, false},  {0x200B, false, false},  {0x0009, false, false},
        {0x0085, false, false},  {0xFEFF, false, false},  {0xFFFF, false, false},
        {0x20000, true, true},   {U' ', false, true},     {0xE000, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsWideChar(c.C), c.Wide) << std::hex << static_cast<unsigned>(c.C);
        EXPECT_EQ(HasVisibleForm(c.C), c.Visible) << std::hex << static_cast<unsigned>(c.C);
    }
}

// The letters beyond ASCII need the C.UTF-8 locale; without it they would come back unchanged and
// fail here.
TEST(CharWidth, OtherCaseOfLetters) {
    const struct {
        char32_t C, Other;
    } cases[] = {
        {U'A', U'a'}, {U'z', U'Z'}, {U'É', U'é'}, {U'ж', U'Ж'}, {U'Ω', U'ω'},
        {U'1', U'1'}, {U'日', U'日'}, {U'ǅ', U'ǆ'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OtherCase(c.C), c.Other) << std::hex << static_cast<unsigned>(c.C);
}
