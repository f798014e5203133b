#include "view/DumpLayout.h"

#include "core/OffsetMath.h"
#include "view/DumpLine.h"

#include <algorithm>
#include <bit>

void MeasureFont(DumpState& w, const TextMetrics& metrics) {
    w.CharWidth = metrics.MaxCharWidth;
    w.CharHeight = metrics.Height;
}

Long LastTop(const DumpState& w) {
    // (FileSize - 1) div n truncates to 0 for an empty file, which would allow a top line
    // of 1 on a window without rows.
    if (w.BytesPerLine <= 0 || w.FileSize <= 0)
        return 0;
    return (w.FileSize - 1) / w.BytesPerLine - w.Rows + 1;
}

bool ShowsLastLine(const DumpState& w) {
    return w.BytesPerLine > 0 && w.TopLine >= LastTop(w);
}

void ClampTop(DumpState& w) {
    if (w.BytesPerLine <= 0) {
        w.TopLine = 0;
        return;
    }
    w.TopLine = LongMax(0, LongMin(w.TopOffset / w.BytesPerLine, LastTop(w)));
}

int ThumbPosition(const DumpState& w) {
    return static_cast<int>(LongMin(w.TopLine / w.ScrollScale, w.ScrollMax)) + w.ScrollMin;
}

void Layout(DumpState& w, const LayoutInput& in) {
    // Lines are as wide as they can be with the scroll bar showing, whether it shows
    // yet or not, so a scroll bar appearing never changes the line width. The allowance
    // is all the viewport loses to the bar.
    const int allowance = w.ScrollMax == 0 ? in.ScrollBarWidth : 0;
    w.OffsetDigits = OffsetDigitsFor(w.FileSize, in.HexOffsets);
    const int columns = w.CharWidth > 0 ? (in.ClientWidth - allowance) / w.CharWidth : 0;
    int bytes = (columns - w.OffsetDigits - 4) / 4;
    if (!in.FillWindow)
        bytes = bytes > 0 ? static_cast<int>(std::bit_floor(static_cast<unsigned>(bytes))) : 0;
    w.BytesPerLine = bytes;
    w.ScrollMin = 0;

    if (w.BytesPerLine <= 0 || w.CharHeight <= 0) {
        w.BytesPerLine = LongMax(w.BytesPerLine, 0);
        w.LineChars = 0;
        w.Rows = 0;
        w.TotalLines = 0;
        w.ScrollScale = NoLineScale;
        w.ScrollMax = 0;
        w.TopLine = 0;
        w.TopOffset = 0;
        return;
    }
    w.LineChars = 4 * w.BytesPerLine + w.OffsetDigits + 4;
    w.Rows = in.ClientHeight / w.CharHeight;
    w.TotalLines = DivUp(w.FileSize, w.BytesPerLine);

    if (w.Rows >= w.TotalLines) {
        w.ScrollScale = 1;
        w.ScrollMax = 0;
        w.TopLine = 0;
        w.TopOffset = 0;
        return;
    }
    ClampTop(w);
    const Long unitBytes = w.BytesPerLine * ScrollUnits;
    w.ScrollScale = DivUp(w.FileSize, unitBytes);
    // A window shorter than one row would reach one unit past the bar's range.
    w.ScrollMax =
        static_cast<int>(std::min((w.TotalLines - w.Rows) / w.ScrollScale, ScrollUnits - 1));
    w.TopOffset = w.TopLine * w.BytesPerLine;
}

RowSpan PaintRows(int paintTop, int paintBottom, int clientBottom, int charHeight) {
    if (charHeight <= 0)
        return {};
    RowSpan span{paintTop / charHeight, paintBottom / charHeight};
    if ((clientBottom - paintBottom) + (paintBottom % charHeight) >= charHeight)
        ++span.End;
    return span;
}
