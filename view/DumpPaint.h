#pragma once
// Painting a dump window: the file is opened, only the bytes of the rows being drawn
// are read, each whole line is drawn with one text call, then its changed bytes, then the
// highlighted range.

#include "core/DumpState.h"
#include "platform/Canvas.h"
#include "view/DumpLayout.h"

class ChangeTracker;
class MatchFinder;
class TextDecoder;

struct PaintRequest {
    int PaintTop = 0;
    int PaintBottom = 0;
    int ClientBottom = 0;
    const char* HexDigits = "0123456789ABCDEF";
    TextMetrics Metrics;
    LayoutInput Layout; // for absorbing a change of the file's size
    // While changes are highlighted: the window's tracker, which sees the bytes read.
    ChangeTracker* Changes = nullptr;
    // The last search's pattern, whose other places in the rows are drawn softly; null
    // for none.
    const MatchFinder* Matches = nullptr;
    // The window's text encoding for the character column; null for the font's own set.
    const TextDecoder* Decoder = nullptr;
};

enum class PaintResult {
    Painted,
    NotReady,     // not ready or too narrow for one byte: nothing drawn
    CannotAccess, // the file no longer opens or a read failed; FileReady is now false
    SizeChanged,  // FileSize and the layout were updated; nothing drawn, repaint all
};

PaintResult PaintDump(DumpState& w, Canvas& canvas, const PaintRequest& request);
