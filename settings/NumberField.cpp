/*
 * Counts the characters after the leading blanks before reading them, so at most seven digits are
 * added up and a long cannot overflow.
 */
#include "settings/NumberField.h"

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
