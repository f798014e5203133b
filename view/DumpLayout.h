#pragma once
// Geometry of a dump window: bytes per line, rows, and the mapping of lines onto a
// scroll bar of at most 32,767 units.

#include "core/DumpState.h"
#include "platform/Canvas.h"

// The scroll bar's range is 16-bit; ScrollScale keeps a file of any size inside it.
inline constexpr Long ScrollUnits = 32768;
inline constexpr Long NoLineScale = 32767;

struct LayoutInput {
    int ClientWidth = 0;
    int ClientHeight = 0;
    int ScrollBarWidth = 0; // the width the client area loses when the scroll bar shows
    bool HexOffsets = false;
    bool FillWindow = false;
};

// Takes CharWidth and CharHeight from the font's metrics.
void MeasureFont(DumpState& w, const TextMetrics& metrics);

// Recomputes OffsetDigits, BytesPerLine, LineChars, Rows, TotalLines and the scroll range,
// and brings TopLine and TopOffset into bounds. The caller then shows ScrollMax and
// ThumbPosition on the scroll bar.
void Layout(DumpState& w, const LayoutInput& in);

// The last top line that still fills the window: TotalLines - Rows.
Long LastTop(const DumpState& w);
// Whether the view shows the file's last line, as End leaves it; a file that fits the
// window always shows it.
bool ShowsLastLine(const DumpState& w);
// TopLine from TopOffset, kept within 0 .. LastTop.
void ClampTop(DumpState& w);
// The scroll-bar position that shows TopLine.
int ThumbPosition(const DumpState& w);

// The rows a paint of the band PaintTop..PaintBottom draws: whole rows only, so a row
// that would reach below the client area stays blank. Rows First .. End - 1.
struct RowSpan {
    int First = 0;
    int End = 0;
};
RowSpan PaintRows(int paintTop, int paintBottom, int clientBottom, int charHeight);
