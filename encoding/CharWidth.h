#pragma once
// How a Unicode character takes its place in the character column: whether it is East
// Asian wide (two cells) and whether it has a visible form of its own at all.

// True for the East Asian wide and fullwidth characters, which a fixed-pitch font draws
// two cells wide.
bool IsWideChar(char32_t c);

// False for controls, combining marks, zero-width and format characters, surrogates and
// non-characters: nothing to see in a cell of their own, so the cell shows the
// placeholder.
bool HasVisibleForm(char32_t c);

// The character's other letter case: its small letter, or for a small letter its capital;
// the character itself for one that has none.
char32_t OtherCase(char32_t c);

// Both of the above at once, as a decoded column asks them of every character.
struct CharForm {
    bool Wide = false;
    bool Visible = false;
};
CharForm FormOf(char32_t c);
