#pragma once
// Edit fields that take only some characters drop every other one as it is typed or
// pasted, and keep the caret where the user was typing.

#include <functional>
#include <string>
#include <string_view>

struct FilteredField {
    std::u16string Text;
    int Caret = 0;
    bool Changed = false; // something was removed
};

// Text and caret are as the edit field holds them (UTF-16 units, the caret between two
// of them). The caret moves left by the number of units removed before it.
FilteredField KeepOnly(std::u16string_view text, int caret,
                       const std::function<bool(char16_t)>& keep);

// A digit of the radix: 0-9, and with hex also A-F in either case.
bool IsRadixDigit(char16_t c, bool hex);
