/*
 * Turns scroll bar, wheel, key and go-to-offset requests into a new first line for a dump window,
 * and tells the caller through ScrollResult what to do with the thumb and whether to repaint. A
 * move first changes TopLine; TopOffset is then recomputed as TopLine * BytesPerLine, so the two
 * agree when a public call returns. With MultiScroll on, the same request is carried to the other
 * windows, whose results come back in Others at the same index as in the list passed in.
 * MultiScrolling is set during such a pass, which keeps it from starting another.
 */
#include "view/DumpScroll.h"

#include "core/OffsetMath.h"
#include "view/DumpLayout.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int LinesPerNotch = 3;
constexpr int WheelNotch = 120; // eighths of a degree

// The later result's thumb wins; either one's repaint is kept.
ScrollResult Then(const ScrollResult& first, const ScrollResult& later) {
    // Taking one result whole keeps its thumb position together with its flags; the flags are then
    // merged, so a later result that sets no thumb cannot cancel an earlier repaint.
    ScrollResult r = later.SetThumb ? later : first;
    r.SetThumb = first.SetThumb || later.SetThumb;
    r.RedrawThumb = first.RedrawThumb || later.RedrawThumb;
    r.Invalidate = first.Invalidate || later.Invalidate;
    return r;
}

// Both outcomes must come from the same list of windows, since Others is matched by index.
void Absorb(ScrollOutcome& into, const ScrollOutcome& step) {
    into.Self = Then(into.Self, step.Self);
    for (std::size_t i = 0; i < into.Others.size(); ++i)
        into.Others[i] = Then(into.Others[i], step.Others[i]);
}

// Scroll positions arrive as the scroll bar's unsigned 16-bit values.
int ScrollPosition(int position) {
    // A position that was sign-extended on the way is restored: -25536 becomes 40000.
    return static_cast<std::uint16_t>(position);
}

// Does no clamping and leaves TopOffset alone: callers pass a line already in range and update
// TopOffset afterwards.
ScrollResult MovedTo(DumpState& w, Long top) {
    w.TopLine = top;
    return {true, true, ThumbPosition(w), true};
}

// Dragging only moves TopLine and the thumb; the view follows live only where reading
// is cheap, otherwise at the end of the drag.
ScrollResult Track(DumpState& w, int position) {
    w.TopLine = w.ScrollScale * (std::min(ScrollPosition(position), w.ScrollMax) - w.ScrollMin);
    return {true, false, ThumbPosition(w), w.FixedDisk};
}

// Releasing the thumb leaves TopLine as the last drag step set it; the repaint waits for
// DragEnded.
ScrollResult ThumbAt(const DumpState& w, int position) {
    return {true, true, std::clamp(ScrollPosition(position), w.ScrollMin, w.ScrollMax), false};
}

ScrollResult MoveBy(DumpState& w, ScrollMove move, int position) {
    switch (move) {
    case ScrollMove::LineUp: return MovedTo(w, std::max<Long>(0, w.TopLine - 1));
    case ScrollMove::LineDown: return MovedTo(w, std::min(w.TopLine + 1, LastTop(w)));
    case ScrollMove::PageUp: return MovedTo(w, std::max<Long>(0, w.TopLine - w.Rows));
    case ScrollMove::PageDown: return MovedTo(w, std::min(w.TopLine + w.Rows, LastTop(w)));
    case ScrollMove::ThumbReleased: return ThumbAt(w, position);
    case ScrollMove::ThumbDragged: return Track(w, position);
    case ScrollMove::Top:
    case ScrollMove::Bottom:
    case ScrollMove::DragEnded: break;
    }
    return {};
}

bool IsEndMove(ScrollMove move) {
    return move == ScrollMove::Top || move == ScrollMove::Bottom;
}

// Beginning and End are an empty highlight at either end of the file.
void MarkEnd(DumpState& w, ScrollMove move) {
    w.MarkOffset = move == ScrollMove::Top ? 0 : w.FileSize;
    w.MarkLength = 0;
}

bool CanPassOn(const MultiScrollState& multi) {
    return multi.MultiScroll && !multi.MultiScrolling;
}

// Holds MultiScrolling for one pass over the other windows.
class PassGuard {
public:
    // The destructor clears the flag even if the pass throws. Copying is deleted because a copy's
    // end would clear it too early.
    explicit PassGuard(MultiScrollState& multi) : Multi(multi) { Multi.MultiScrolling = true; }
    ~PassGuard() { Multi.MultiScrolling = false; }
    PassGuard(const PassGuard&) = delete;
    PassGuard& operator=(const PassGuard&) = delete;

private:
    MultiScrollState& Multi;
};

// Before a layout has given the window any bytes per line there is no last page, so nothing
// changes.
ScrollResult ToLastPage(DumpState& w) {
    if (w.BytesPerLine <= 0)
        return {};
    const ScrollResult r = MovedTo(w, std::max<Long>(0, LastTop(w)));
    w.TopOffset = w.TopLine * w.BytesPerLine;
    return r;
}

// Every other window goes to the same offset, clamped to its own end.
void PassOnOffset(const DumpState& source, MultiScrollState& multi, OtherDumps others,
                  std::vector<ScrollResult>& results) {
    const PassGuard guard(multi);
    for (std::size_t i = 0; i < others.size(); ++i) {
        DumpState& other = *others[i];
        // A mark at 5000 passed to a file of 3000 bytes becomes an empty mark at 3000.
        if (source.MarkOffset < other.FileSize) {
            other.MarkOffset = source.MarkOffset;
            other.MarkLength = source.MarkLength;
        } else {
            other.MarkOffset = other.FileSize;
            other.MarkLength = 0;
        }
        results[i] = Then(results[i], ShowMark(other));
    }
}

// Every other window makes the same move on its own terms.
void PassOnMove(ScrollMove move, int position, MultiScrollState& multi, OtherDumps others,
                std::vector<ScrollResult>& results) {
    const PassGuard guard(multi);
    multi.ScrollEcho = {move, position};
    for (std::size_t i = 0; i < others.size(); ++i)
        results[i] = Then(
            results[i], ScrollAction(*others[i], multi.ScrollEcho.Move, multi.ScrollEcho.Position));
}

} // namespace

// Scrolls one window by itself: with an empty list of others there is nothing to pass on to.
ScrollResult ScrollAction(DumpState& w, ScrollMove move, int position) {
    MultiScrollState alone;
    return ScrollAction(w, move, position, alone, {}).Self;
}

ScrollOutcome ScrollAction(DumpState& w, ScrollMove move, int position, MultiScrollState& multi,
                           OtherDumps others) {
    ScrollOutcome out{{}, std::vector<ScrollResult>(others.size())};
    if (IsEndMove(move)) {
        MarkEnd(w, move);
        // This already sends the others to the same offset, but the pass below then repeats the
        // end move in each. After Bottom in a file of 1000 bytes, a window on 5000 bytes is first
        // marked at 1000 and finally at its own end, 5000.
        out = ShowMark(w, true, multi, others);
    } else if (w.ScrollMax > 0) {
        out.Self = MoveBy(w, move, position);
    }
    // The end of a drag is when a view that did not follow the thumb catches up.
    if (move == ScrollMove::DragEnded)
        out.Self.Invalidate = true;
    w.TopOffset = w.TopLine * w.BytesPerLine;
    // Runs even when this window is too short to scroll, as the others may be longer.
    if (CanPassOn(multi))
        PassOnMove(move, position, multi, others, out.Others);
    return out;
}

// Aims at the middle of the mark: offset 100 with length 8 shows offset 104.
ScrollResult ShowMark(DumpState& w) {
    return ShowOffset(w, AddOrTop(w.MarkOffset, w.MarkLength / 2));
}

ScrollResult ShowOffset(DumpState& w, Long offset) {
    const Long n = w.BytesPerLine;
    const Long middleLine = offset / std::max<Long>(1, n);
    w.TopOffset = std::max<Long>(0, (middleLine - w.Rows / 2) * n);
    ClampTop(w);
    // Keeps TopOffset on the line shown, also when the clamp moved the view.
    w.TopOffset = w.TopLine * n;
    return {true, true, ThumbPosition(w), true};
}

ScrollOutcome ShowMark(DumpState& w, bool follow, MultiScrollState& multi, OtherDumps others) {
    ScrollOutcome out{ShowMark(w), std::vector<ScrollResult>(others.size())};
    if (follow && CanPassOn(multi))
        PassOnOffset(w, multi, others, out.Others);
    return out;
}

// Expects FileSize to be updated already, with before holding the old size and showedEnd telling
// whether the end was in view. The others go to their own last pages whether or not their files
// grew; no mark is touched.
ScrollOutcome FollowGrowth(DumpState& w, bool showedEnd, Long before, MultiScrollState& multi,
                           OtherDumps others) {
    ScrollOutcome out{{}, std::vector<ScrollResult>(others.size())};
    if (!showedEnd || w.FileSize <= before)
        return out;
    out.Self = ToLastPage(w);
    if (CanPassOn(multi)) {
        const PassGuard guard(multi);
        for (std::size_t i = 0; i < others.size(); ++i)
            out.Others[i] = ToLastPage(*others[i]);
    }
    return out;
}

ScrollOutcome WheelScroll(DumpState& w, int notches, MultiScrollState& multi, OtherDumps others) {
    ScrollOutcome out{{}, std::vector<ScrollResult>(others.size())};
    const ScrollMove move = notches > 0 ? ScrollMove::LineUp : ScrollMove::LineDown;
    // Widening before the negation keeps the lowest int from overflowing. Two notches make six
    // single-line moves, so each window stops at its own end.
    const Long lines = LinesPerNotch * (notches < 0 ? -Long{notches} : Long{notches});
    for (Long i = 0; i < lines; ++i)
        Absorb(out, ScrollAction(w, move, 0, multi, others));
    return out;
}

// Collects small wheel movements until they make a whole notch: 100 pending plus 50 gives one
// notch and leaves 30. Division truncates toward zero, so -150 likewise gives -1 and leaves -30.
int TakeWheelNotches(int& pending, int angleDelta) {
    const Long total = Long{pending} + angleDelta;
    const Long notches = total / WheelNotch;
    pending = static_cast<int>(total - notches * WheelNotch);
    return static_cast<int>(notches);
}

std::optional<ScrollMove> KeyScrollMove(DumpKey key) {
    switch (key) {
    case DumpKey::Up: return ScrollMove::LineUp;
    case DumpKey::Down: return ScrollMove::LineDown;
    case DumpKey::PageUp:
    case DumpKey::Left: return ScrollMove::PageUp;
    case DumpKey::PageDown:
    case DumpKey::Right: return ScrollMove::PageDown;
    case DumpKey::Other: break;
    }
    return std::nullopt;
}
