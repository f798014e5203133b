#pragma once
// Moving a dump window's view: the scroll-bar moves, centring on the highlighted range,
// the window's keys and the mouse wheel, and Multi-Scroll, which passes a move on to the
// other dump windows. Everything here changes only DumpState; each result says what the
// window must then do with its scroll bar and its client area.

#include "core/DumpState.h"
#include "core/MultiScrollState.h"
#include "core/ScrollMove.h"

#include <optional>
#include <span>
#include <vector>

// What one window must do after a move.
struct ScrollResult {
    bool SetThumb = false;    // move the scroll bar's thumb to Thumb
    bool RedrawThumb = false; // and redraw the scroll bar
    int Thumb = 0;
    // Repaint the client area. Every row drawn covers its full width, so nothing needs
    // erasing first.
    bool Invalidate = false;

    bool operator==(const ScrollResult&) const = default;
};

// Every dump window except the one being moved.
using OtherDumps = std::span<DumpState* const>;

// The results of a move for the window moved and for each other window, Others[i]
// belonging to the i-th window given. Windows the move did not reach get a result that
// asks for nothing.
struct ScrollOutcome {
    ScrollResult Self;
    std::vector<ScrollResult> Others;
};

// Moves one window by a scroll move, without passing the move on. Positions are
// taken as the unsigned 16-bit values of the scroll bar.
ScrollResult ScrollAction(DumpState& w, ScrollMove move, int position);
// The same, passing the move on to the other windows when Multi-Scroll is on: Top and
// Bottom by offset and then as a move, every other move as it is, each window applying it
// on its own terms (its own lines, pages, scroll range and end).
ScrollOutcome ScrollAction(DumpState& w, ScrollMove move, int position, MultiScrollState& multi,
                           OtherDumps others);

// Centres the view on MarkOffset .. MarkOffset + MarkLength: the line holding the middle
// of the range comes to the middle row, as far as the file's ends allow.
ScrollResult ShowMark(DumpState& w);
// The same for the line holding offset, as a click on the overview strip asks.
ScrollResult ShowOffset(DumpState& w, Long offset);
// The same; with follow set and Multi-Scroll on, every other window is shown the same
// offset, or its own end with nothing highlighted when its file is shorter.
ScrollOutcome ShowMark(DumpState& w, bool follow, MultiScrollState& multi, OtherDumps others);

// Follow End of File, after a paint found the file grown from before to FileSize: a window
// whose view showed the last line before (showedEnd) goes to the new last page, as End
// takes it there, and with Multi-Scroll on the others go to their own, as they do after
// End. The highlights stay where they are: growth is not a move of the user's. Nothing
// moves when the view was elsewhere or the file did not grow.
ScrollOutcome FollowGrowth(DumpState& w, bool showedEnd, Long before, MultiScrollState& multi,
                           OtherDumps others);

// Three lines a notch through ScrollAction, so Multi-Scroll follows the wheel. Positive
// notches turn the wheel away from the user and move towards the start of the file.
ScrollOutcome WheelScroll(DumpState& w, int notches, MultiScrollState& multi, OtherDumps others);
// Whole notches in a wheel turn of angleDelta eighths of a degree (120 a notch). Fine-
// grained wheels and touchpads send parts of a notch; the rest waits in pending.
int TakeWheelNotches(int& pending, int angleDelta);

// The movement keys of a dump window. Ctrl and Shift do not change them; every other key
// of the window is the key of a menu command.
enum class DumpKey { Up, Down, PageUp, PageDown, Left, Right, Other };

// The scroll move a movement key makes; none for any other key.
std::optional<ScrollMove> KeyScrollMove(DumpKey key);
