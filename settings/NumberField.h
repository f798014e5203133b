#pragma once
// The number fields of the Preferences dialog: how much they hold, and the value their
// text stands for.

#include <string_view>

// A field holds at most this many characters.
inline constexpr int NumberFieldChars = 7;

// The decimal value of the text: leading blanks are skipped; empty text, any other
// character or a value past what the field can hold gives 0.
long FieldValue(std::string_view text);
