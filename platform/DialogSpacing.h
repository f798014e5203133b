#pragma once
// Room between the controls of a dialog. The tables place the controls for a narrower
// font and thinner controls than the desktop's, so some of them meet: a caption runs into
// the field after it, two fields stacked in the table touch, a caption reaches its group
// box's frame. Where two neighbours keep less than the platform's spacing, a strip of the
// missing width is put between them across the whole dialog, as a row or a column is
// inserted: what lies beyond the strip moves on, a group box it crosses grows, and the
// rest keeps its place, so columns and rows of the table stay lined up.

#include <vector>

// A rectangle in pixels; Right and Bottom are just outside it.
struct PixelBox {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
};

struct SpacedControl {
    PixelBox Place; // where the control is
    // What it shows there: a caption's text, a check box's box and caption, all of a
    // field or a button. For a group box, its inside, below its title and within its
    // frame, which its controls keep clear of. Empty for a control that shows nothing yet.
    PixelBox Shows;
    bool Group = false;
};

// How much wider and taller the dialog has grown.
struct DialogGrowth {
    int Across = 0, Down = 0;
};

// Moves and grows the controls until every two neighbours keep at least `across` pixels
// between them side by side and `down` pixels one above the other, and every control in a
// group box keeps as much from its frame and title.
DialogGrowth KeepSpacing(std::vector<SpacedControl>& controls, int across, int down);
