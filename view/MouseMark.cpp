#include "view/MouseMark.h"

#include "core/OffsetMath.h"

#include <algorithm>

namespace {

// Division that rounds towards minus infinity, for points above or left of the client.
Long FloorDiv(Long a, Long b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

Long LineStart(const DumpState& w, Long offset) {
    return offset - offset % w.BytesPerLine;
}

// The mark of every byte from a to b, whichever comes first.
DumpMark Between(const DumpState& w, Long a, Long b) {
    const Long first = LongMin(a, b);
    return {first, LongMax(a, b) - first + 1, w.DiffResume};
}

// The whole lines from the line of a to the line of b, the last one as far as the file goes.
DumpMark Lines(const DumpState& w, Long a, Long b) {
    const Long first = LineStart(w, LongMin(a, b));
    const Long end = std::min(AddOrTop(LineStart(w, std::max(a, b)), w.BytesPerLine), w.FileSize);
    return {first, end - first, w.DiffResume};
}

// The start a Shift+click extends from: the mark's first byte, kept inside the file
// (after End it stands at the file's size).
Long ExtendFrom(const DumpState& w) {
    return std::clamp<Long>(w.MarkOffset, 0, w.FileSize - 1);
}

} // namespace

DumpHit HitTest(const DumpState& w, int x, int y) {
    const Long n = w.BytesPerLine;
    if (n <= 0 || w.FileSize <= 0 || w.CharWidth <= 0 || w.CharHeight <= 0 || w.Rows <= 0)
        return {};
    const Long row = FloorDiv(y, w.CharHeight);
    const Long col = FloorDiv(x, w.CharWidth);
    const Long lastLine = (w.FileSize - 1) / n;
    const Long line = LongMin(w.TopLine + std::clamp<Long>(row, 0, w.Rows - 1), lastLine);
    DumpHit hit;
    hit.OnByte = row >= 0 && row < w.Rows && w.TopLine + row <= lastLine && x >= 0;

    const Long hexFirst = w.OffsetDigits + 2;
    const Long charFirst = hexFirst + 3 * n + 2;
    Long k = 0;
    if (col < hexFirst) {
        hit.Area = HitArea::Offset;
        hit.Offset = line * n;
        return hit;
    }
    if (col < charFirst) {
        // A pair owns the space after it; the two spaces before the characters are a gap.
        hit.Area = HitArea::Hex;
        k = (col - hexFirst) / 3;
    } else {
        hit.Area = HitArea::Chars;
        k = col - charFirst;
    }
    if (k >= n) {
        k = n - 1;
        hit.OnByte = false;
    }
    hit.Offset = line * n + k;
    if (hit.Offset >= w.FileSize) {
        hit.Offset = w.FileSize - 1;
        hit.OnByte = false;
    }
    return hit;
}

DumpMark ClickMark(const DumpState& w, const DumpHit& hit, bool extend) {
    if (extend) {
        const Long from = ExtendFrom(w);
        if (hit.Area != HitArea::Offset)
            return Between(w, from, hit.Offset);
        // To the whole line clicked: its end going forward, its start going back.
        const Long lineEnd = std::min(AddOrTop(hit.Offset, w.BytesPerLine), w.FileSize) - 1;
        return Between(w, from, hit.Offset >= from ? lineEnd : hit.Offset);
    }
    if (hit.Area == HitArea::Offset)
        return Lines(w, hit.Offset, hit.Offset);
    return {hit.Offset, 1, w.DiffResume};
}

DumpHit DragAnchor(const DumpState& w, const DumpHit& pressed, bool extend) {
    if (!extend)
        return pressed;
    return {HitArea::Hex, ExtendFrom(w), true};
}

DumpMark DragMark(const DumpState& w, const DumpHit& anchor, const DumpHit& now) {
    if (anchor.Area == HitArea::Offset)
        return Lines(w, anchor.Offset, now.Offset);
    return Between(w, anchor.Offset, now.Offset);
}

int DragScrollDirection(int y, int clientHeight) {
    if (y < 0)
        return -1;
    return y >= clientHeight ? 1 : 0;
}

ScrollResult DragScroll(DumpState& w, int direction) {
    if (direction == 0)
        return {};
    ScrollResult result =
        ScrollAction(w, direction < 0 ? ScrollMove::LineUp : ScrollMove::LineDown, 0);
    result.Invalidate = result.Invalidate && w.FixedDisk;
    return result;
}
