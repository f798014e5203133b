/*
 * Filters text one UTF-16 unit at a time, so both halves of a surrogate pair are judged
 * separately.
 */
#include "widgets/FieldFilter.h"

FilteredField KeepOnly(std::u16string_view text, int caret,
                       const std::function<bool(char16_t)>& keep) {
    FilteredField out;
    out.Caret = caret;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (keep(text[i])) {
            out.Text.push_back(text[i]);
            continue;
        }
        out.Changed = true;
        // Compares with the original caret, as i counts original units: "4 1" with caret 2 gives
        // 1.
        if (static_cast<int>(i) < caret)
            --out.Caret;
    }
    return out;
}

bool IsRadixDigit(char16_t c, bool hex) {
    if (c >= u'0' && c <= u'9')
        return true;
    return hex && ((c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'));
}
