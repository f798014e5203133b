#include "widgets/FieldFilter.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase {
    const char16_t* Text;
    int Caret;
    bool Hex;
    const char16_t* Kept;
    int KeptCaret;
};

} // namespace

TEST(FieldFilter, KeepsDigitsOfTheRadixAndTheCaretWhereTheUserTyped) {
    const FilterCase cases[] = {
        {u"41g", 3, true, u"41", 2},     // typed at the end
        {u"4 1", 2, true, u"41", 1},     // a space before the caret
        {u"4x12", 2, true, u"412", 1},   // typed in the middle
        {u"41ffG", 1, true, u"41ff", 1}, // removed after the caret: the caret stays
        {u"aBcDeF", 6, true, u"aBcDeF", 6},
        {u"12G4", 4, true, u"124", 3},
        {u"aBcDeF09", 8, true, u"aBcDeF09", 8},
        {u"12ab", 4, false, u"12", 2},
        {u"x-1 2", 5, false, u"12", 2},
        {u"12a", 3, false, u"12", 2},
        {u"12a5", 4, false, u"125", 3},  // and then 5
        {u"1a2", 2, false, u"12", 1},    // typed between the digits
        {u"  250", 5, false, u"250", 3}, // a right-aligned number
        {u"x5", 2, false, u"5", 1},      // pasted before the caret
        {u"12", 0, false, u"12", 0},     // nothing to remove
        {u"9g-+ ", 1, false, u"9", 1},   // removals after the caret leave it
        {u"\u00e91", 2, false, u"1", 1}, // a letter outside ASCII
        {u"", 0, true, u"", 0},
        {u"\xD83D\xDE00"
         u"9",
         3, false, u"9", 1}, // a character outside the basic plane
    };
    for (const FilterCase& c : cases) {
        const FilteredField f =
            KeepOnly(c.Text, c.Caret, [&](char16_t ch) { return IsRadixDigit(ch, c.Hex); });
        EXPECT_EQ(f.Text, std::u16string(c.Kept));
        EXPECT_EQ(f.Caret, c.KeptCaret);
        EXPECT_EQ(f.Changed, f.Text != std::u16string(c.Text));
    }
}
