/*
 * Runs the mouse geometry and marking functions on hand-filled DumpState values, so no window is
 * opened and no file is read. Window() gives a fixed grid, X() and Y() turn its columns and rows
 * into pixels, and tables of cases compare each result with literal numbers. The hits given to
 * ClickMark and DragMark are written out rather than taken from HitTest, so a failure there points
 * at the marking step alone. The scrolling test builds its state through Layout instead, because
 * it needs a scroll range.
 */
#include "tests/RecordingCanvas.h"
#include "view/DumpLayout.h"
#include "view/MouseMark.h"

#include <gtest/gtest.h>

namespace {

// 100 bytes at 16 a line, two offset digits, 8 x 16 cells, four rows: the pairs start at
// column 4, the characters at column 54.
DumpState Window(Long topLine = 0) {
    DumpState w;
    w.FileReady = true;
    w.FileSize = 100;
    w.BytesPerLine = 16;
    w.OffsetDigits = 2;
    w.CharWidth = 8;
    w.CharHeight = 16;
    w.Rows = 4;
    w.TopLine = topLine;
    // TopOffset is the first byte of TopLine and must move with it.
    w.TopOffset = topLine * 16;
    w.MarkOffset = 10;
    w.MarkLength = 5;
    // A value unlike the mark's own numbers, so a test can tell that it was carried over
    // unchanged.
    w.DiffResume = 7;
    return w;
}

// The middle of a cell.
int X(int col) {
    // Column 4 gives pixel 35, inside its cell of 32 to 39.
    return col * 8 + 3;
}
int Y(int row) {
    return row * 16 + 5;
}

} // namespace

TEST(MouseMark, HitTestFindsTheByteUnderThePoint) {
    // Byte 33 is hit at column 8 of row 2: (8 - 4) / 3 is pair 1, and 2 * 16 + 1 is 33. Column 52
    // gives pair 16, one too many, so it falls back to pair 15 and is not on a byte. At y = -3 the
    // row must round down to -1; cut to 0, it would count as inside the first line.
    const struct {
        const char* what;
        Long top;
        int x, y;
        DumpHit hit;
    } cases[] = {
        {"offset column", 0, X(0), Y(1), {HitArea::Offset, 16, true}},
        {"the colon after the offset", 0, X(2), Y(2), {HitArea::Offset, 32, true}},
        {"first pair", 0, X(4), Y(0), {HitArea::Hex, 0, true}},
        {"the space after a pair is the pair's", 0, X(6), Y(0), {HitArea::Hex, 0, true}},
        {"second digit of byte 33", 0, X(5 + 3), Y(2), {HitArea::Hex, 33, true}},
        {"the space after the last pair", 0, X(51), Y(0), {HitArea::Hex, 15, true}},
        {"the gap before the characters", 0, X(52), Y(1), {HitArea::Hex, 31, false}},
        {"first character", 0, X(54), Y(0), {HitArea::Chars, 0, true}},
        {"last character of a line", 0, X(69), Y(1), {HitArea::Chars, 31, true}},
        {"right of the line", 0, X(75), Y(0), {HitArea::Chars, 15, false}},
        {"below the rows: the last row", 0, X(4), Y(5), {HitArea::Hex, 48, false}},
        {"above the client: the first row", 2, X(54), -3, {HitArea::Chars, 32, false}},
        {"left of the client", 0, -5, Y(1), {HitArea::Offset, 16, false}},
        {"past the end of the last line", 3, X(4 + 3 * 4), Y(3), {HitArea::Hex, 99, false}},
        {"the last byte", 3, X(4 + 3 * 3), Y(3), {HitArea::Hex, 99, true}},
        {"below the last line", 4, X(54), Y(3), {HitArea::Chars, 96, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitTest(Window(c.top), c.x, c.y), c.hit) << c.what;

    DumpState empty = Window();
    empty.FileSize = 0;
    EXPECT_EQ(HitTest(empty, X(4), Y(0)).Area, HitArea::None);
    DumpState narrow = Window();
    // HitTest divides by this, so it has to return before the division.
    narrow.BytesPerLine = 0;
    EXPECT_EQ(HitTest(narrow, X(4), Y(0)).Area, HitArea::None);
}

TEST(MouseMark, ClicksMarkAByteALineOrExtendFromTheMarksStart) {
    DumpState atEnd = Window();
    atEnd.MarkOffset = 100; // as End leaves it
    atEnd.MarkLength = 0;
    const struct {
        const char* what;
        DumpState w;
        DumpHit hit;
        bool extend;
        Long offset, length;
    } cases[] = {
        {"a pair", Window(), {HitArea::Hex, 33, true}, false, 33, 1},
        {"a character", Window(), {HitArea::Chars, 2, true}, false, 2, 1},
        {"the offset column", Window(), {HitArea::Offset, 16, true}, false, 16, 16},
        {"the short last line", Window(), {HitArea::Offset, 96, true}, false, 96, 4},
        {"Shift forward", Window(), {HitArea::Hex, 40, true}, true, 10, 31},
        {"Shift backward", Window(), {HitArea::Chars, 3, true}, true, 3, 8},
        {"Shift on a later line", Window(), {HitArea::Offset, 32, true}, true, 10, 38},
        {"Shift on an earlier line", Window(), {HitArea::Offset, 0, true}, true, 0, 11},
        {"Shift after End", atEnd, {HitArea::Hex, 50, true}, true, 50, 50},
    };
    for (const auto& c : cases) {
        const DumpMark mark = ClickMark(c.w, c.hit, c.extend);
        EXPECT_EQ(mark.MarkOffset, c.offset) << c.what;
        EXPECT_EQ(mark.MarkLength, c.length) << c.what;
        EXPECT_EQ(mark.DiffResume, 7) << c.what;
    }
}

TEST(MouseMark, DragsMarkFromTheAnchorEitherWay) {
    const DumpState w = Window();
    const struct {
        const char* what;
        DumpHit anchor, now;
        Long offset, length;
    } cases[] = {
        {"forward", {HitArea::Hex, 20, true}, {HitArea::Hex, 25, true}, 20, 6},
        {"backward", {HitArea::Hex, 20, true}, {HitArea::Chars, 5, true}, 5, 16},
        {"no further than the pressed byte",
         {HitArea::Chars, 20, true},
         {HitArea::Chars, 20, true},
         20,
         1},
        {"lines down from the offsets",
         {HitArea::Offset, 16, true},
         {HitArea::Hex, 40, true},
         16,
         32},
        {"lines up from the offsets",
         {HitArea::Offset, 16, true},
         {HitArea::Offset, 0, true},
         0,
         32},
        {"lines to the end of the file",
         {HitArea::Offset, 80, true},
         {HitArea::Hex, 99, false},
         80,
         20},
    };
    for (const auto& c : cases) {
        const DumpMark mark = DragMark(w, c.anchor, c.now);
        EXPECT_EQ(mark.MarkOffset, c.offset) << c.what;
        EXPECT_EQ(mark.MarkLength, c.length) << c.what;
    }
    EXPECT_EQ(DragAnchor(w, {HitArea::Offset, 48, true}, false),
              (DumpHit{HitArea::Offset, 48, true}));
    // The area becomes Hex even for a press on the offsets, so an extending drag counts bytes, not
    // whole lines.
    EXPECT_EQ(DragAnchor(w, {HitArea::Offset, 48, true}, true), (DumpHit{HitArea::Hex, 10, true}));
}

TEST(MouseMark, DragScrollsOneLineAndOffAFixedDiskLeavesTheRepaintForTheEnd) {
    EXPECT_EQ(DragScrollDirection(-1, 100), -1);
    EXPECT_EQ(DragScrollDirection(0, 100), 0);
    // A client 100 pixels high has rows 0 to 99, so 100 is the first one below it.
    EXPECT_EQ(DragScrollDirection(99, 100), 0);
    EXPECT_EQ(DragScrollDirection(100, 100), 1);
    for (const bool fixedDisk : {true, false}) {
        DumpState w;
        w.FileReady = true;
        w.FixedDisk = fixedDisk;
        w.FileSize = 10000;
        MeasureFont(w, FixedFonts().Metrics(w.ViewFont.Font));
        Layout(w, {640, 160, 17, true, false});
        // Without a scroll range the step down below could not move the view.
        ASSERT_GT(w.ScrollMax, 0);
        DragScroll(w, -1);
        EXPECT_EQ(w.TopLine, 0) << "nothing above the first line";
        const ScrollResult down = DragScroll(w, 1);
        EXPECT_EQ(w.TopLine, 1);
        EXPECT_EQ(w.TopOffset, w.BytesPerLine);
        EXPECT_TRUE(down.SetThumb);
        // Only the repaint depends on the disk; the top line and the thumb move in both cases.
        EXPECT_EQ(down.Invalidate, fixedDisk);
        EXPECT_EQ(DragScroll(w, 0), ScrollResult{});
    }
}
