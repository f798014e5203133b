#pragma once
// The number fields of the Preferences dialog: what typing leaves in them, and the value
// their text stands for.

#include <string>
#include <string_view>

// A field holds at most this many characters.
inline constexpr int NumberFieldChars = 7;

struct FieldEdit {
    std::string Text;
    int SelStart = 0;
    int SelEnd = 0;
    bool operator==(const FieldEdit&) const = default;
};

// Removes every character that is not a decimal digit. Each removal before an end of the
// selection moves that end one position left, so the caret stays where the user typed.
FieldEdit KeepDigits(std::string_view text, int selStart, int selEnd);

// The decimal value of the text: leading blanks are skipped; empty text, any other
// character or a value past what the field can hold gives 0.
long FieldValue(std::string_view text);
