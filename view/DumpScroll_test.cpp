/*
 * Checks the scrolling functions on plain DumpState values, with no widget involved. A helper
 * fills a state with a file size and cell size and lays it out, a test moves it, and the returned
 * ScrollResult, the new top line and the mark are compared with figures worked out by hand. A
 * shared invariant check follows many of the moves, so a move that returns the right result but
 * leaves the state inconsistent still fails. Three tests also paint real files on a recording
 * canvas, which ties the top line to the text shown. The two-window fixture covers Multi-Scroll,
 * whose shared state must be free again after each pass.
 */
#include "core/File.h"
#include "tests/HugeFiles.h"
#include "tests/RecordingCanvas.h"
#include "tests/TempDir.h"
#include "view/DumpLayout.h"
#include "view/DumpLine.h"
#include "view/DumpPaint.h"
#include "view/DumpScroll.h"

#include <gtest/gtest.h>

namespace {

// Kept by hand, so a new ScrollMove has to be added here to be covered. The loops apply the moves
// one after another to the same window, so the order matters: each move starts from where the one
// before left the view.
constexpr ScrollMove AllMoves[] = {
    ScrollMove::LineUp,   ScrollMove::LineDown,      ScrollMove::PageUp,
    ScrollMove::PageDown, ScrollMove::ThumbReleased, ScrollMove::ThumbDragged,
    ScrollMove::Top,      ScrollMove::Bottom,        ScrollMove::DragEnded,
};

// A scoped enum has no stream output, so failure messages show the move's number.
int Number(ScrollMove move) {
    return static_cast<int>(move);
}

// ClientFor multiplies by these sizes and Window hands the same ones to the layout, which divides
// by them again. If the two differed, the bytes a line and rows asked for would not come out.
constexpr int CellWidth = 8;
constexpr int CellHeight = 16;

// The client area that gives n bytes a line and the given rows in 8 x 16 cells.
LayoutInput ClientFor(Long size, int n, int rows) {
    // The offset column widens with the file, so the width depends on the size. Each byte takes
    // four cells, and four more are fixed: 16 bytes a line with nine offset digits need (64 + 9 +
    // 4) * 8 = 616 pixels.
    const int digits = OffsetDigitsFor(size, true);
    // A scroll bar that takes no width leaves no allowance, so the width is exact.
    return {(4 * n + digits + 4) * CellWidth, rows * CellHeight, 0, true, true};
}

// Layout comes last because it works from the size and cell measures set before it. No file name
// is set, so a test that paints must give FileName itself; the others need no file on disk.
DumpState Window(Long size, int n, int rows, bool fixedDisk = true) {
    DumpState w;
    w.FileSize = size;
    w.CharWidth = CellWidth;
    w.CharHeight = CellHeight;
    w.FileReady = true;
    w.FixedDisk = fixedDisk;
    Layout(w, ClientFor(size, n, rows));
    return w;
}

// The rules that must hold after any move, reported by the first one broken. Add a rule here
// rather than in a single test, as most tests go through this check.
testing::AssertionResult Invariants(const DumpState& w) {
    if (w.TopLine < 0)
        return testing::AssertionFailure() << "TopLine " << w.TopLine << " below 0";
    // Applies only with a scroll bar: for a file that fits, TotalLines - Rows can be negative, and
    // the next rule covers that case instead.
    if (w.ScrollMax > 0 && w.TopLine > w.TotalLines - w.Rows)
        return testing::AssertionFailure() << "TopLine " << w.TopLine << " past the last page";
    if (w.ScrollMax == 0 && w.TopLine != 0)
        return testing::AssertionFailure() << "TopLine " << w.TopLine << " without scroll bar";
    // With no room for a byte, BytesPerLine is 0 and this asks for a TopOffset of 0 as well.
    if (w.TopOffset != w.TopLine * w.BytesPerLine)
        return testing::AssertionFailure() << "TopOffset " << w.TopOffset << " off its line";
    // The scroll bar's range stops at 32767, so larger files need several lines to a scroll unit,
    // as ScrollScale gives.
    if (w.ScrollMax > 32767)
        return testing::AssertionFailure() << "ScrollMax " << w.ScrollMax;
    return testing::AssertionSuccess();
}

// Sets the line and its offset together, as the invariants tie them. Nothing is clamped, so the
// caller must pass a line the window could really have at its top.
void MoveTo(DumpState& w, Long top) {
    w.TopLine = top;
    w.TopOffset = top * w.BytesPerLine;
}

// A move or a jump: thumb set and redrawn, the view repainted.
ScrollResult Moved(int thumb) {
    // The values go by position: SetThumb, RedrawThumb, Thumb, Invalidate. Reordering the fields
    // of ScrollResult would silently change what is expected throughout these tests.
    return {true, true, thumb, true};
}

} // namespace

// Stands outside the unnamed namespace because googletest finds it by argument-dependent lookup,
// in the namespace of ScrollResult. A failure then reads like {thumb 33 redrawn, repaint} instead
// of a dump of raw bytes.
void PrintTo(const ScrollResult& r, std::ostream* os) {
    *os << "{thumb " << (r.SetThumb ? std::to_string(r.Thumb) : "unset")
        << (r.RedrawThumb ? " redrawn" : "") << (r.Invalidate ? ", repaint" : "") << "}";
}

TEST(ScrollAction, TenMegabyteExample) {
    DumpState w = Window(10485760, 16, 30, false);
    ASSERT_EQ(w.ScrollScale, 20);
    ASSERT_EQ(w.ScrollMax, 32766);

    // Dragging to the end: off a fixed disk the view waits for the end of the drag.
    EXPECT_EQ(ScrollAction(w, ScrollMove::ThumbDragged, 32766), (ScrollResult{true, false, 32766}));
    // The thumb's end is 32,766 * 20 = 655,320, ten lines short of the last page. Dragging cannot
    // reach the lines in between; End can, as checked further down.
    EXPECT_EQ(w.TopLine, 655320);
    EXPECT_EQ(w.TopOffset, 655320 * 16);
    EXPECT_EQ(ScrollAction(w, ScrollMove::ThumbReleased, 32766), (ScrollResult{true, true, 32766}));
    EXPECT_EQ(w.TopLine, 655320);
    // DragEnded brings the repaint that the drag held back. It leaves the thumb alone, since
    // ThumbReleased has already placed it.
    EXPECT_EQ(ScrollAction(w, ScrollMove::DragEnded, 0), (ScrollResult{false, false, 0, true}));
    EXPECT_TRUE(Invariants(w));

    // Positions above the range, also ones that arrive as negative 16-bit values.
    for (int position : {32767, 40000, 65535, -1}) {
        MoveTo(w, 0);
        ScrollAction(w, ScrollMove::ThumbDragged, position);
        EXPECT_EQ(w.TopLine, 655320) << position;
    }

    EXPECT_EQ(ScrollAction(w, ScrollMove::Bottom, 0), Moved(32766));
    EXPECT_EQ(w.TopLine, 655330);
    EXPECT_EQ(w.TopLine + w.Rows, w.TotalLines); // the last full page
    // End puts an empty mark just past the last byte, at the file size itself.
    EXPECT_EQ(w.MarkOffset, 10485760);
    EXPECT_EQ(w.MarkLength, 0);
    EXPECT_TRUE(Invariants(w));

    EXPECT_EQ(ScrollAction(w, ScrollMove::Top, 0), Moved(0));
    EXPECT_EQ(w.TopLine, 0);
    EXPECT_EQ(w.MarkOffset, 0);
}

TEST(ScrollAction, ThumbTrackRepaintsLiveOnlyOnFixedDisks) {
    DumpState fixed = Window(10485760, 16, 30, true);
    EXPECT_EQ(ScrollAction(fixed, ScrollMove::ThumbDragged, 100),
              (ScrollResult{true, false, 100, true}));
    DumpState remote = Window(10485760, 16, 30, false);
    EXPECT_EQ(ScrollAction(remote, ScrollMove::ThumbDragged, 100),
              (ScrollResult{true, false, 100}));
    EXPECT_EQ(fixed.TopLine, 2000);
    EXPECT_EQ(remote.TopLine, 2000);
}

TEST(ScrollAction, EveryMoveOnAScrollingWindow) {
    // Three lines a scroll unit: 98,304 lines, the last page starts at line 98,284.
    const Long size = 16 * 32768 * 3;
    const Long last = 98284;
    const struct {
        Long top;
        ScrollMove move;
        int position;
        Long newTop;
        ScrollResult result;
    } cases[] = {
        {100, ScrollMove::LineUp, 0, 99, Moved(33)},
        {0, ScrollMove::LineUp, 0, 0, Moved(0)}, // Up on the first page stays
        {100, ScrollMove::LineDown, 0, 101, Moved(33)},
        {last, ScrollMove::LineDown, 0, last, Moved(32761)}, // Down on the last page stays
        {100, ScrollMove::PageUp, 0, 80, Moved(26)},
        {10, ScrollMove::PageUp, 0, 0, Moved(0)},
        {100, ScrollMove::PageDown, 0, 120, Moved(40)},
        {last - 5, ScrollMove::PageDown, 0, last, Moved(32761)},
        {100, ScrollMove::ThumbReleased, 500, 100, {true, true, 500, false}},
        {100, ScrollMove::ThumbReleased, 65535, 100, {true, true, 32761, false}},
        {100, ScrollMove::ThumbDragged, 500, 1500, {true, false, 500, true}},
        {100, ScrollMove::ThumbDragged, 0, 0, {true, false, 0, true}},
        {100, ScrollMove::DragEnded, 0, 100, {false, false, 0, true}},
    };
    // Each case starts from a fresh window, so the rows of the table do not depend on their order.
    for (const auto& c : cases) {
        DumpState w = Window(size, 16, 20);
        ASSERT_EQ(LastTop(w), last);
        ASSERT_EQ(w.ScrollMax, 32761);
        MoveTo(w, c.top);
        EXPECT_EQ(ScrollAction(w, c.move, c.position), c.result) << "move " << Number(c.move);
        EXPECT_EQ(w.TopLine, c.newTop) << "move " << Number(c.move);
        EXPECT_TRUE(Invariants(w)) << "move " << Number(c.move);
    }
}

// 100 bytes are seven lines in 20 rows, so there is nowhere to scroll. Line, page and thumb moves
// ask for nothing, while Top and Bottom still ask for a repaint because they move the mark.
TEST(ScrollAction, FileThatFitsMovesOnlyItsHighlight) {
    DumpState w = Window(100, 16, 20);
    ASSERT_EQ(w.ScrollMax, 0);
    for (ScrollMove move :
         {ScrollMove::LineUp, ScrollMove::LineDown, ScrollMove::PageUp, ScrollMove::PageDown,
          ScrollMove::ThumbReleased, ScrollMove::ThumbDragged}) {
        EXPECT_EQ(ScrollAction(w, move, 5), ScrollResult{}) << Number(move);
        EXPECT_EQ(w.TopLine, 0);
    }
    w.MarkOffset = 10;
    w.MarkLength = 5;
    EXPECT_EQ(ScrollAction(w, ScrollMove::Bottom, 0), Moved(0));
    EXPECT_EQ(w.MarkOffset, 100);
    EXPECT_EQ(w.MarkLength, 0);
    EXPECT_EQ(w.TopLine, 0);
    EXPECT_EQ(ScrollAction(w, ScrollMove::Top, 0), Moved(0));
    EXPECT_EQ(w.MarkOffset, 0);
    EXPECT_EQ(w.MarkLength, 0);
    EXPECT_TRUE(Invariants(w));
}

// The cases where a count used as a divisor or a page size is 0: no lines, no rows, or no bytes a
// line. The results are not compared here; what counts is that the state stays consistent.
TEST(ScrollAction, EmptyAndTooNarrowWindowsKeepTheirInvariants) {
    DumpState empty = Window(0, 16, 20);
    DumpState noRows = Window(0, 16, 0);
    DumpState narrow;
    narrow.FileSize = 1000;
    narrow.CharWidth = CellWidth;
    narrow.CharHeight = CellHeight;
    narrow.FileReady = true;
    // Seven cells are too few for even one byte, which takes four cells besides the four fixed
    // ones and the offset digits, so the layout gives 0 bytes a line.
    Layout(narrow, {7 * CellWidth, 480, 17, true, false});
    ASSERT_EQ(narrow.BytesPerLine, 0);

    for (DumpState* w : {&empty, &noRows, &narrow}) {
        for (ScrollMove move : AllMoves) {
            for (int position : {0, 1, 32767, 65535, -1}) {
                ScrollAction(*w, move, position);
                EXPECT_TRUE(Invariants(*w)) << "move " << Number(move) << " size " << w->FileSize;
            }
        }
        w->MarkOffset = 5000; // a mark beyond the file still shows the start
        w->MarkLength = 10;
        ShowMark(*w);
        EXPECT_TRUE(Invariants(*w));
        ScrollAction(*w, ScrollMove::Bottom, 0);
        EXPECT_EQ(w->MarkOffset, w->FileSize);
        EXPECT_EQ(w->MarkLength, 0); // nothing highlighted after End
    }
}

// Between the truncation and the next paint the window's figures describe a file that no longer
// exists. Moves must stay consistent with the old size, and the paint must then bring both the
// view and the mark into the new one.
TEST(ScrollAction, FileThatShrankSinceTheLastPaint) {
    TempDir dir;
    const std::string path = dir.Write("shrinks", std::string(100000, 'x'));
    DumpState w = Window(100000, 16, 20);
    w.FileName = path;
    const LayoutInput in = ClientFor(100000, 16, 20);
    ScrollAction(w, ScrollMove::Bottom, 0);
    Truncate(path, 2000);

    // Until the next paint the window knows only the old size.
    for (ScrollMove move : AllMoves) {
        ScrollAction(w, move, 65535);
        EXPECT_TRUE(Invariants(w)) << Number(move);
    }
    // Leaves the mark at 100,000, well past the new end, so the paint below has something to pull
    // back.
    ScrollAction(w, ScrollMove::Bottom, 0);

    FixedFonts fonts;
    PaintRequest request;
    request.PaintBottom = request.ClientBottom = in.ClientHeight;
    request.Metrics = fonts.Metrics(w.ViewFont.Font);
    request.Layout = in;
    RecordingCanvas first;
    EXPECT_EQ(PaintDump(w, first, request), PaintResult::SizeChanged);
    EXPECT_TRUE(Invariants(w));
    EXPECT_EQ(w.MarkOffset, 2000);
    EXPECT_EQ(w.TopLine, LastTop(w));

    for (ScrollMove move : AllMoves) {
        ScrollAction(w, move, 65535);
        EXPECT_TRUE(Invariants(w)) << Number(move);
    }
    ScrollAction(w, ScrollMove::Bottom, 0);
    RecordingCanvas canvas;
    EXPECT_EQ(PaintDump(w, canvas, request), PaintResult::Painted);
    ASSERT_EQ(canvas.Lines().size(), 20u);
    EXPECT_EQ(canvas.Lines().back().substr(0, 4), "7C0:"); // the last line ends at 2000
}

TEST(FollowGrowth, AViewAtTheEndMovesWithTheEndOfAGrowingFile) {
    // 16 bytes a line, 20 rows; the size goes From .. To as a paint takes it in.
    const struct {
        const char* Name;
        Long From, To;
        bool AtEnd;
        Long Top;
    } cases[] = {
        {"one byte starting a line", 1600, 1601, true, 81},
        {"one byte inside the last line", 1598, 1599, true, 80},
        {"ten screens", 1600, 1600 + 10 * 20 * 16, true, 280},
        {"a file that fitted", 100, 800, true, 30},
        {"an empty file", 0, 1000, true, 43},
        {"a view above the end", 1600, 4800, false, 10},
        // Shrinking keeps the size-change rules: the view is clamped to the new end.
        {"a shrinking file", 4800, 1600, true, 80},
    };
    for (const auto& c : cases) {
        DumpState w = Window(c.From, 16, 20);
        // A file with fewer lines than rows has no later page to start on, so its top line is held
        // at 0.
        MoveTo(w, c.AtEnd ? LongMax(0, LastTop(w)) : 10);
        w.MarkOffset = 5;
        // Must be asked before the size changes: once the new size is in place, a view that was at
        // the end may no longer show the last line.
        const bool showedEnd = ShowsLastLine(w);
        EXPECT_EQ(showedEnd, c.AtEnd) << c.Name;
        w.FileSize = c.To;
        w.TopOffset = LongMin(w.TopOffset, c.To);
        Layout(w, ClientFor(c.To, 16, 20));
        MultiScrollState multi;
        const ScrollOutcome out = FollowGrowth(w, showedEnd, c.From, multi, {});
        EXPECT_EQ(w.TopLine, c.Top) << c.Name;
        EXPECT_TRUE(Invariants(w)) << c.Name;
        EXPECT_EQ(w.MarkOffset, 5) << c.Name;
        // Growth inside the last line counts too: from 1,598 to 1,599 bytes the top line stays at
        // 80, but the result still asks for a repaint, as the last line has a new byte.
        const bool moves = c.AtEnd && c.To > c.From;
        EXPECT_EQ(out.Self, moves ? Moved(ThumbPosition(w)) : ScrollResult{}) << c.Name;
        EXPECT_EQ(ShowsLastLine(w), c.AtEnd) << c.Name;
    }
}

TEST(ShowMark, CentresTheMiddleOfTheRange) {
    const struct {
        Long offset, length;
        int rows;
    } cases[] = {
        {5000, 48, 20}, // 2k at o centres the line of o + k
        {5000, 2, 20},  {5000, 0, 20}, {5000, 1, 21}, {5008, 16, 21}, {4999, 34, 7},
    };
    for (const auto& c : cases) {
        DumpState w = Window(100000, 16, c.rows);
        w.MarkOffset = c.offset;
        w.MarkLength = c.length;
        const ScrollResult r = ShowMark(w);
        EXPECT_EQ(r, Moved(ThumbPosition(w)));
        const Long middleLine = (c.offset + c.length / 2) / 16;
        EXPECT_EQ(middleLine - w.TopLine, c.rows / 2) << c.offset << "+" << c.length;
        EXPECT_TRUE(Invariants(w));
    }
}

TEST(ShowMark, ClampsAtTheEndsOfTheFile) {
    DumpState w = Window(100000, 16, 20);
    w.MarkOffset = 40;
    ShowMark(w);
    EXPECT_EQ(w.TopLine, 0);
    w.MarkOffset = 99990;
    w.MarkLength = 1;
    ShowMark(w);
    EXPECT_EQ(w.TopLine, LastTop(w));
    EXPECT_EQ(w.TopOffset, w.TopLine * 16);
}

TEST(ScrollAction, SixGigabyteFile) {
    // The shift has to be done in Long, as 6 << 30 overflows a 32-bit int. The file has
    // 402,653,184 lines, 12,288 to a scroll unit, and offsets beyond 32 bits.
    const Long size = Long{6} << 30;
    DumpState w = Window(size, 16, 30);
    ASSERT_EQ(w.TotalLines, size / 16);
    ASSERT_EQ(w.ScrollScale, 12288);
    ASSERT_EQ(w.ScrollMax, 32767);

    ScrollAction(w, ScrollMove::Bottom, 0);
    EXPECT_EQ(w.TopLine, size / 16 - 30);
    EXPECT_EQ(ThumbPosition(w), 32767);

    // Going from position to line and back must return the same position, or the thumb would jump
    // when it is redrawn after a drag.
    for (int position : {0, 1, 2, 16384, 32766, 32767}) {
        ScrollAction(w, ScrollMove::ThumbDragged, position);
        EXPECT_EQ(w.TopLine, Long{12288} * position);
        EXPECT_EQ(ThumbPosition(w), position);
        EXPECT_TRUE(Invariants(w)) << position;
    }

    const struct {
        Long offset, length, top;
    } marks[] = {
        {size - 1000, 0, (size - 1000) / 16 - 15},
        {size - 1000, 64, (size - 968) / 16 - 15},
        {size - 100, 10, size / 16 - 30}, // in the last half page: the last page
    };
    // The expected tops subtract 15, half of the 30 rows. The last mark's middle is 95 bytes
    // before the end, so centring it would pass the last page and the view stops there.
    for (const auto& m : marks) {
        w.MarkOffset = m.offset;
        w.MarkLength = m.length;
        ShowMark(w);
        EXPECT_EQ(w.TopLine, m.top) << m.offset;
        EXPECT_TRUE(Invariants(w));
    }
}

// Thirty rows of 16 bytes are 480 bytes, or 1E0 in hex, so the last page of a file of 180000000
// hex bytes starts at 17FFFFE20. Text written in the last three bytes shows that the paint reads
// right up to the end.
TEST(ScrollAction, EndOfASixGigabyteSparseFileShowsItsLastPage) {
    TempDir dir;
    const Long size = Long{6} << 30;
    const std::string path = dir.Sparse("six", size);
    WriteAt(path, size - 3, "end");
    DumpState w = Window(size, 16, 30);
    w.FileName = path;
    ScrollAction(w, ScrollMove::Bottom, 0);

    FixedFonts fonts;
    PaintRequest request;
    request.PaintBottom = request.ClientBottom = 30 * CellHeight;
    request.Metrics = fonts.Metrics(w.ViewFont.Font);
    request.Layout = ClientFor(size, 16, 30);
    RecordingCanvas canvas;
    ASSERT_EQ(PaintDump(w, canvas, request), PaintResult::Painted);
    const auto lines = canvas.Lines();
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines.front().substr(0, 10), "17FFFFE20:");
    EXPECT_EQ(lines.back().substr(0, 10), "17FFFFFF0:");
    EXPECT_EQ(lines.back().substr(lines.back().size() - 3), "end");
}

namespace {

// Two windows of the same geometry on files of 1,000 and 100,000 bytes; the large one
// is the one the user moves.
struct TwoWindows : testing::Test {
    // 1,000 bytes make 63 lines with the last page at 43; 100,000 make 6,250 with the last page at
    // 6,230. Both have one line to a scroll unit, so thumb and top line are the same number here.
    DumpState Small = Window(1000, 16, 20);
    DumpState Large = Window(100000, 16, 20);
    // Points at a member of this same object, so the fixture must not be copied. Small's result is
    // Others[0] in the outcomes.
    DumpState* OthersOfLarge[1] = {&Small};
    MultiScrollState Multi;

    TwoWindows() { Multi.MultiScroll = true; }

    ScrollOutcome Scroll(ScrollMove move, int position = 0) {
        return ScrollAction(Large, move, position, Multi, OthersOfLarge);
    }
    ScrollOutcome GoTo(Long offset) {
        Large.MarkOffset = offset;
        Large.MarkLength = 1;
        return ShowMark(Large, true, Multi, OthersOfLarge);
    }
};

} // namespace

TEST_F(TwoWindows, PageDownMovesEachByItsOwnPageUntilTheSmallOneStops) {
    ASSERT_EQ(LastTop(Small), 43);
    const Long expected[][2] = {{20, 20}, {40, 40}, {60, 43}, {80, 43}};
    for (const auto& e : expected) {
        const ScrollOutcome out = Scroll(ScrollMove::PageDown);
        EXPECT_EQ(Large.TopLine, e[0]);
        EXPECT_EQ(Small.TopLine, e[1]);
        ASSERT_EQ(out.Others.size(), 1u);
        EXPECT_EQ(out.Others[0], Moved(static_cast<int>(e[1])));
        EXPECT_TRUE(Invariants(Small));
    }
    // The flag must be down again after the pass, or the next move would reach no other window.
    EXPECT_FALSE(Multi.MultiScrolling);
    EXPECT_EQ(Multi.ScrollEcho.Move, ScrollMove::PageDown);
}

TEST_F(TwoWindows, GoToBeyondTheSmallFileMovesItToItsEnd) {
    const ScrollOutcome out = GoTo(50000);
    EXPECT_EQ(Large.TopLine, 50000 / 16 - 10);
    EXPECT_EQ(Small.TopLine, 43);
    EXPECT_EQ(Small.MarkOffset, 1000);
    EXPECT_EQ(Small.MarkLength, 0); // nothing highlighted
    EXPECT_EQ(out.Others[0], Moved(43));
    EXPECT_FALSE(Multi.MultiScrolling);

    GoTo(500);
    EXPECT_EQ(Small.MarkOffset, 500);
    EXPECT_EQ(Small.MarkLength, 1);
    EXPECT_EQ(Small.TopLine, 500 / 16 - 10);
}

TEST_F(TwoWindows, HomeAndEndTakeEachToItsOwnEnds) {
    GoTo(50000);
    const ScrollOutcome home = Scroll(ScrollMove::Top);
    EXPECT_EQ(Large.TopLine, 0);
    EXPECT_EQ(Small.TopLine, 0);
    EXPECT_EQ(Small.MarkOffset, 0);
    EXPECT_EQ(home.Self, Moved(0));
    EXPECT_EQ(home.Others[0], Moved(0));

    Scroll(ScrollMove::Bottom);
    EXPECT_EQ(Large.TopLine, LastTop(Large));
    EXPECT_EQ(Small.TopLine, LastTop(Small));
    EXPECT_EQ(Large.MarkOffset, 100000);
    EXPECT_EQ(Small.MarkOffset, 1000);
    EXPECT_EQ(Small.MarkLength, 0);
}

TEST_F(TwoWindows, ThumbIsReadAgainstEachWindowsOwnRange) {
    // Makes the two windows differ in disk as well as size. Position 1,000 is clamped to the small
    // window's range of 43, and that window, being off a fixed disk, puts off its repaint while
    // the large one does not.
    Small.FixedDisk = false;
    const ScrollOutcome track = Scroll(ScrollMove::ThumbDragged, 1000);
    EXPECT_EQ(Large.TopLine, 1000);
    EXPECT_EQ(Small.TopLine, 43);
    EXPECT_EQ(track.Others[0], (ScrollResult{true, false, 43, false}));
    // The end of the drag reaches the other window too, which then repaints.
    const ScrollOutcome end = Scroll(ScrollMove::DragEnded);
    EXPECT_TRUE(end.Others[0].Invalidate);
}

TEST_F(TwoWindows, WheelMovesThreeLinesANotchAndTheOthersFollow) {
    MoveTo(Large, 100);
    MoveTo(Small, 30);
    ScrollOutcome out = WheelScroll(Large, 1, Multi, OthersOfLarge);
    EXPECT_EQ(Large.TopLine, 97);
    EXPECT_EQ(Small.TopLine, 27);
    EXPECT_EQ(out.Self, Moved(97));
    EXPECT_EQ(out.Others[0], Moved(27));
    // Two notches the other way are six lines down: 97 to 103 and 27 to 33.
    out = WheelScroll(Large, -2, Multi, OthersOfLarge);
    EXPECT_EQ(Large.TopLine, 103);
    EXPECT_EQ(Small.TopLine, 33);
    EXPECT_EQ(out.Others[0], Moved(33));
    EXPECT_EQ(WheelScroll(Large, 0, Multi, OthersOfLarge).Self, ScrollResult{});
}

TEST_F(TwoWindows, FollowingGrowthTakesTheOthersToTheirOwnEnds) {
    MoveTo(Large, LastTop(Large));
    MoveTo(Small, 5);
    Small.MarkOffset = 7;
    Large.FileSize += 16;
    Layout(Large, ClientFor(Large.FileSize, 16, 20));
    ScrollOutcome out = FollowGrowth(Large, true, 100000, Multi, OthersOfLarge);
    EXPECT_EQ(Large.TopLine, LastTop(Large));
    EXPECT_EQ(Small.TopLine, LastTop(Small));
    EXPECT_EQ(Small.MarkOffset, 7);
    EXPECT_EQ(out.Others[0], Moved(static_cast<int>(LastTop(Small))));
    EXPECT_FALSE(Multi.MultiScrolling);

    // With Multi-Scroll off, the growing window still follows its own end, and the other gets an
    // empty result instead of none.
    Multi.MultiScroll = false;
    MoveTo(Small, 5);
    Large.FileSize += 16;
    Layout(Large, ClientFor(Large.FileSize, 16, 20));
    out = FollowGrowth(Large, true, Large.FileSize - 16, Multi, OthersOfLarge);
    EXPECT_EQ(Large.TopLine, LastTop(Large));
    EXPECT_EQ(Small.TopLine, 5);
    EXPECT_EQ(out.Others[0], ScrollResult{});
}

TEST_F(TwoWindows, NothingElseMovesWithMultiScrollOffOrWhilePassingOn) {
    // Puts the small window back before each move, so a move that reached it cannot be hidden by a
    // later one. Its captures are by reference, so each call sees the flags set just before it.
    const auto check = [&](const char* what) {
        for (ScrollMove move : AllMoves) {
            MoveTo(Small, 10);
            Small.MarkOffset = 7;
            const ScrollOutcome out = Scroll(move, 300);
            EXPECT_EQ(Small.TopLine, 10) << what << " move " << Number(move);
            EXPECT_EQ(Small.MarkOffset, 7) << what << " move " << Number(move);
            EXPECT_EQ(out.Others[0], ScrollResult{}) << what << " move " << Number(move);
        }
        EXPECT_EQ(GoTo(50000).Others[0], ScrollResult{});
        EXPECT_EQ(WheelScroll(Large, -1, Multi, OthersOfLarge).Others[0], ScrollResult{});
        EXPECT_EQ(Small.TopLine, 10) << what;
        EXPECT_EQ(Small.MarkOffset, 7) << what;
    };
    Multi.MultiScroll = false;
    check("off");
    Multi.MultiScroll = true;
    // Sets the state as it is while a move is being passed on. A move made then must stay in its
    // own window, or two windows could go on passing it to each other.
    Multi.MultiScrolling = true;
    check("passing on");
    EXPECT_TRUE(Multi.MultiScrolling); // the guard belongs to the pass that set it

    // Differences shows each window its own run: no follow.
    Multi.MultiScrolling = false;
    Large.MarkOffset = 50000;
    Large.MarkLength = 4;
    // Multi-Scroll is on and no pass is running, so it is the false argument alone that keeps the
    // small window still.
    EXPECT_EQ(ShowMark(Large, false, Multi, OthersOfLarge).Others[0], ScrollResult{});
    EXPECT_EQ(Small.MarkOffset, 7);
}

// Pending and new turn are added, whole notches of 120 taken out and the rest kept with its sign:
// 100 + 50 gives one notch and 30, and -100 - 50 gives minus one and -30. Turning back cancels a
// part, as -60 + 60 leaves 0. The largest int gives 17,895,697 notches and 7 over.
TEST(TakeWheelNotches, KeepsPartsOfANotchForLater) {
    const struct {
        int pending, delta, notches, rest;
    } cases[] = {
        {0, 120, 1, 0},  {0, -120, -1, 0},     {0, 360, 3, 0},
        {0, 60, 0, 60},  {60, 60, 1, 0},       {100, 50, 1, 30},
        {-60, 60, 0, 0}, {-100, -50, -1, -30}, {0, 2147483647, 17895697, 7},
    };
    for (const auto& c : cases) {
        int pending = c.pending;
        EXPECT_EQ(TakeWheelNotches(pending, c.delta), c.notches) << c.pending << " " << c.delta;
        EXPECT_EQ(pending, c.rest) << c.pending << " " << c.delta;
    }
}

// Left and Right page through the dump just as PageUp and PageDown do. Other gives no move, which
// tells the window to pass the key on.
TEST(KeyScrollMove, MovementKeys) {
    const struct {
        DumpKey key;
        std::optional<ScrollMove> move;
    } cases[] = {
        {DumpKey::Up, ScrollMove::LineUp},     {DumpKey::Down, ScrollMove::LineDown},
        {DumpKey::PageUp, ScrollMove::PageUp}, {DumpKey::PageDown, ScrollMove::PageDown},
        {DumpKey::Left, ScrollMove::PageUp},   {DumpKey::Right, ScrollMove::PageDown},
        {DumpKey::Other, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyScrollMove(c.key), c.move) << static_cast<int>(c.key);
}

// End on a file as large as the largest offset shows its last page, down to its last byte,
// and the thumb and the page moves stay inside the range.
TEST(ScrollAction, EndAtTheTopOfTheOffsetRangeShowsTheLastPage) {
    std::string why;
    const std::unique_ptr<TempDir> dir = HugeFileFolder(why);
    // Skipped with the reason given when there is no folder for files this large, so such a
    // machine does not report a failure.
    if (!dir)
        GTEST_SKIP() << why;
    for (const Long size : TopSizes) {
        const std::string path = dir->Sparse("top", size);
        WriteAt(path, size - 3, "end");
        // With 3 bytes a line the last line may be only partly filled, and the line count is far
        // larger than with 16.
        for (const int n : {16, 3}) {
            DumpState w = Window(size, n, 30);
            w.FileName = path;
            const ScrollResult end = ScrollAction(w, ScrollMove::Bottom, 0);
            EXPECT_EQ(end.Thumb, w.ScrollMax) << size << " " << n;
            EXPECT_TRUE(Invariants(w)) << size << " " << n;

            FixedFonts fonts;
            PaintRequest request;
            request.PaintBottom = request.ClientBottom = 30 * CellHeight;
            request.Metrics = fonts.Metrics(w.ViewFont.Font);
            request.Layout = ClientFor(size, n, 30);
            RecordingCanvas canvas;
            ASSERT_EQ(PaintDump(w, canvas, request), PaintResult::Painted) << size << " " << n;
            const auto lines = canvas.Lines();
            ASSERT_EQ(lines.size(), 30u) << size << " " << n;
            char last[17] = {};
            // Counting from size - 1, the last byte, gives the start of the line that holds it.
            // Dividing size itself would name an empty line past the end whenever the size is a
            // multiple of n. The buffer has room for 16 digits and the closing zero.
            LongToHex(last, static_cast<std::uint64_t>((size - 1) / n * n), 16, "0123456789ABCDEF");
            EXPECT_EQ(lines.back().substr(0, 17), std::string(last) + ":") << size << " " << n;
            // The last line ends with as much of "end" as it holds.
            const auto held = static_cast<std::size_t>(std::min<Long>((size - 1) % n + 1, 3));
            // The text column may be padded, so trailing spaces are dropped before its end is
            // compared. If the last line holds one byte, only the "d" is expected there.
            const std::size_t text = lines.back().find_last_not_of(' ') + 1;
            EXPECT_EQ(lines.back().substr(text - held, held), std::string("end").substr(3 - held))
                << size << " " << n;

            ScrollAction(w, ScrollMove::PageDown, 0);
            EXPECT_TRUE(Invariants(w)) << size << " " << n;
            ScrollAction(w, ScrollMove::ThumbDragged, w.ScrollMax);
            ScrollAction(w, ScrollMove::DragEnded, 0);
            EXPECT_TRUE(Invariants(w)) << size << " " << n;
            // At most, not equal: a thumb position stands for many lines, so the end of the drag
            // can lie short of the last page while the thumb is at its maximum.
            EXPECT_LE(w.TopLine, LastTop(w));
            EXPECT_EQ(ThumbPosition(w), w.ScrollMax);
        }
    }
}
