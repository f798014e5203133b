#include "settings/NumberField.h"

FieldEdit KeepDigits(std::string_view text, int selStart, int selEnd) {
    FieldEdit out{{}, selStart, selEnd};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            out.Text += c;
            continue;
        }
        const int at = static_cast<int>(out.Text.size());
        if (at < out.SelStart)
            --out.SelStart;
        if (at < out.SelEnd)
            --out.SelEnd;
    }
    return out;
}

long FieldValue(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == text.npos || text.size() - i > NumberFieldChars)
        return 0;
    long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}
