#pragma once
// The state that Multi-Scroll shares between all dump windows.

#include "core/ScrollMove.h"

// A scroll move as it is passed on, with its thumb position.
struct ScrollMessage {
    ScrollMove Move = ScrollMove::LineUp;
    int Position = 0;
};

// The Multi-Scroll option and its re-entrancy guard, shared by all dump windows.
struct MultiScrollState {
    bool MultiScroll = false;
    bool MultiScrolling = false; // set only while a move is being passed on
    ScrollMessage ScrollEcho;    // the message being passed on, valid during that pass
};
