#pragma once
// The moves of a dump window's vertical scroll bar and keys.

enum class ScrollMove {
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    ThumbReleased, // the thumb let go at a position
    ThumbDragged,  // the thumb dragged to a position
    Top,
    Bottom,
    DragEnded, // the end of a scroll-bar move, after which a drag catches up
};
