#pragma once
// Marking bytes with the mouse: the byte a point of a dump window stands on, and the mark
// that a click, a Shift+click or a drag makes from it. Like scrolling, everything here
// reads DumpState and returns what the window must then do.

#include "core/DumpState.h"
#include "view/DumpScroll.h"

// The column a point is in: the offsets, the hexadecimal pairs or the characters.
enum class HitArea { None, Offset, Hex, Chars };

struct DumpHit {
    HitArea Area = HitArea::None;
    // The byte under the point; on the offset column, the first byte of its line.
    Long Offset = 0;
    // The point is on a byte of the file itself. Beside the lines, in the gap between the
    // columns, past the end of the last line or above and below the rows it is not, and
    // Offset is the nearest byte: a drag marks up to it, a click marks nothing.
    bool OnByte = false;

    bool operator==(const DumpHit&) const = default;
};

// The byte at pixel (x, y) of the client area; Area None when the file has no byte to
// show or no byte fits across.
DumpHit HitTest(const DumpState& w, int x, int y);

// The mark of a click on a byte: that byte, or on the offset column its whole line. With
// extend (Shift held), the mark instead runs from the present mark's start to the byte
// clicked, in either direction. Where Next Difference goes on stays as it is.
DumpMark ClickMark(const DumpState& w, const DumpHit& hit, bool extend);

// The hit a drag counts from: the byte pressed, or with extend the present mark's start.
DumpHit DragAnchor(const DumpState& w, const DumpHit& pressed, bool extend);

// The mark of a drag from anchor to the byte under the pointer, in either direction; a
// drag that began on the offset column marks whole lines.
DumpMark DragMark(const DumpState& w, const DumpHit& anchor, const DumpHit& now);

// Which way a drag scrolls with the pointer at y of a client area clientHeight pixels
// high: -1 above it, 1 below it, 0 inside.
int DragScrollDirection(int y, int clientHeight);

// One line in that direction, for this window only: a mark is the window's own, so
// Multi-Scroll does not pass it on. Off a fixed disk the view is not repainted while the
// drag goes on, as while the thumb is dragged; the window repaints when it ends.
ScrollResult DragScroll(DumpState& w, int direction);
