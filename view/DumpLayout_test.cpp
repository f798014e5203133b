#include "tests/HugeFiles.h"
#include "view/DumpLayout.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

DumpState Window(Long size, int charWidth = 8, int charHeight = 16) {
    DumpState w;
    w.FileSize = size;
    w.CharWidth = charWidth;
    w.CharHeight = charHeight;
    w.FileReady = true;
    return w;
}

// TopOffset is compared with TopLine, so a test that calls ClampTop directly, which sets TopLine
// alone, must recompute the offset before coming here.
void ExpectInvariants(const DumpState& w) {
    EXPECT_GE(w.TopLine, 0);
    if (w.ScrollMax > 0)
        EXPECT_LE(w.TopLine, w.TotalLines - w.Rows);
    else
        EXPECT_EQ(w.TopLine, 0);
    EXPECT_EQ(w.TopOffset, w.TopLine * w.BytesPerLine);
    EXPECT_LE(w.ScrollMax, 32767);
}

} // namespace

TEST(Layout, WidthExampleWithAndWithoutFillWindow) {
    // 640 pixels with the scroll bar showing, an 8-pixel font and five offset digits.
    DumpState w = Window(0x10000 + 1);
    // A nonzero ScrollMax says the bar is already showing, so Layout takes no allowance from the
    // 640 pixels.
    w.ScrollMax = 1;
    LayoutInput in{640, 160, 17, true, true};
    // 640 / 8 is 80 columns; less 5 digits and 4 fixed characters that is 71, and 71 / 4 gives 17
    // bytes. The line is then 4 * 17 + 5 + 4 = 77 characters.
    Layout(w, in);
    EXPECT_EQ(w.OffsetDigits, 5);
    EXPECT_EQ(w.BytesPerLine, 17);
    EXPECT_EQ(w.LineChars, 77);
    // Layout has overwritten the value, so it is set again to give the second run the same input.
    w.ScrollMax = 1;
    in.FillWindow = false;
    Layout(w, in);
    // Without filling the window, 17 is rounded down to a power of two.
    EXPECT_EQ(w.BytesPerLine, 16);
    EXPECT_EQ(w.LineChars, 73);
    // Without a scroll bar shown yet all of its width is still kept free: 672 pixels less
    // the 17 of the bar leave 81 columns, not the 82 that 19 bytes would need.
    DumpState fits = Window(100);
    Layout(fits, {672, 480, 17, true, true});
    EXPECT_EQ(fits.BytesPerLine, 18);
    EXPECT_LE(fits.LineChars * 8, 672 - 17);
}

// With no whole row the formula gives (units + 32768 * units) / units - 1 = 32768, one past the
// bar's range, so this exercises the cap in Layout.
TEST(Layout, AWindowShorterThanOneRowKeepsTheScrollRange) {
    for (const Long units : {1, 2, 3}) {
        const Long size = 16 * ScrollUnits * units; // exactly ScrollScale lines a unit
        DumpState w = Window(size);
        // The width comes to 76 columns, enough for 16 bytes and up to 8 offset digits; the height
        // of 10 is less than one 16-pixel row.
        Layout(w, {16 * 4 * 8 + 8 * 8 + 8 * 4, 10, 0, true, false});
        ASSERT_EQ(w.BytesPerLine, 16);
        ASSERT_EQ(w.Rows, 0);
        EXPECT_LE(w.ScrollMax, 32767) << size;
        // Asks for a top line at the very end of the file, where the thumb position must be capped
        // too.
        w.TopOffset = size;
        ClampTop(w);
        EXPECT_LE(ThumbPosition(w), w.ScrollMax) << size;
    }
}

TEST(Layout, ScaleExampleOfTenMegabytes) {
    DumpState w = Window(10485760);
    Layout(w, {16 * 4 * 8 + 8 * 8 + 8 * 4, 30 * 16, 0, true, false});
    ASSERT_EQ(w.BytesPerLine, 16);
    ASSERT_EQ(w.Rows, 30);
    EXPECT_EQ(w.TotalLines, 655360);
    // One unit at a scale of 1 stands for 16 * 32768 = 524288 bytes, and the file is exactly 20
    // times that. The range is then (20 + 655360 - 30) / 20 - 1 = 32766.
    EXPECT_EQ(w.ScrollScale, 20);
    EXPECT_EQ(w.ScrollMax, 32766);
    ExpectInvariants(w);
}

// Runs from 2 GiB to 1 PiB, with windows of 30, 80 and 240 columns.
TEST(Layout, HugeFilesKeepTheScrollRangeIn16Bits) {
    for (Long size : {Long{1} << 31, Long{6} << 30, Long{100} << 30, Long{1} << 50}) {
        for (int width : {8 * 30, 8 * 80, 8 * 240}) {
            DumpState w = Window(size);
            Layout(w, {width, 1080, 0, true, false});
            EXPECT_GT(w.ScrollMax, 0);
            EXPECT_LE(w.ScrollMax, 32767);
            // An offset past the last page makes ClampTop stop at LastTop.
            w.TopOffset = size;
            ClampTop(w);
            w.TopOffset = w.TopLine * w.BytesPerLine;
            EXPECT_EQ(w.TopLine, LastTop(w));
            EXPECT_LE(ThumbPosition(w), w.ScrollMax) << size << " " << width;
            // The last page must reach the end of the file, or its final bytes could not be
            // scrolled into view.
            EXPECT_GE(w.TopLine * w.BytesPerLine + Long{w.Rows} * w.BytesPerLine, size);
            ExpectInvariants(w);
        }
    }
}

TEST(Layout, EdgeGeometries) {
    DumpState empty = Window(0);
    Layout(empty, {640, 480, 17, true, false});
    EXPECT_EQ(empty.OffsetDigits, 1);
    EXPECT_EQ(empty.TotalLines, 0);
    EXPECT_EQ(empty.ScrollMax, 0);
    ExpectInvariants(empty);

    DumpState narrow = Window(1000);
    // A leftover scroll position, which Layout must reset when no byte fits.
    narrow.TopOffset = 500;
    Layout(narrow, {8 * 7, 480, 17, true, false});
    EXPECT_EQ(narrow.BytesPerLine, 0);
    EXPECT_EQ(narrow.LineChars, 0);
    EXPECT_EQ(narrow.ScrollScale, 32767);
    EXPECT_EQ(narrow.ScrollMax, 0);
    ExpectInvariants(narrow);

    DumpState shrunk = Window(100000);
    Layout(shrunk, {640, 480, 17, true, false});
    shrunk.TopOffset = 90000;
    ClampTop(shrunk);
    shrunk.FileSize = 2000;
    shrunk.TopOffset = LongMin(shrunk.TopOffset, shrunk.FileSize);
    Layout(shrunk, {640, 480, 17, true, false});
    EXPECT_EQ(shrunk.TopLine, shrunk.TotalLines - shrunk.Rows); // the last page is full
    ExpectInvariants(shrunk);
}

TEST(PaintRows, DrawsWholeRowsOnly) {
    const struct {
        int top, bottom, clientBottom, h;
        int first, end;
    } cases[] = {
        {0, 100, 100, 16, 0, 6}, // 6 whole rows and a partial one that stays blank
        {0, 96, 100, 16, 0, 6},
        {0, 90, 200, 16, 0, 6},  // band ends inside row 5, which fits in the client
        {32, 48, 480, 16, 2, 4}, // an aligned bottom takes one row more
        {0, 0, 480, 16, 0, 1},
    };
    for (const auto& c : cases) {
        // For the band 0 to 90, 90 / 16 gives 5, and the 110 pixels below plus the remainder of 10
        // leave room for row 5 to be drawn whole, so End is 6.
        const RowSpan r = PaintRows(c.top, c.bottom, c.clientBottom, c.h);
        EXPECT_EQ(r.First, c.first);
        EXPECT_EQ(r.End, c.end) << c.top << ".." << c.bottom;
    }
}

// A file as large as the largest offset: lines, scale and range as exact as for any other
// size, and the end within reach of the thumb. The sums are taken unsigned, where they fit.
TEST(Layout, TheTopOfTheOffsetRange) {
    for (const Long size : TopSizes) {
        for (const int n : {1, 3, 16, 17, 64}) {
            DumpState w = Window(size);
            Layout(w, {(4 * n + 16 + 4) * 8, 30 * 16, 0, true, true});
            ASSERT_EQ(w.BytesPerLine, n);
            const auto u = static_cast<std::uint64_t>(size);
            const std::uint64_t unit = static_cast<std::uint64_t>(n) * 32768;
            EXPECT_EQ(static_cast<std::uint64_t>(w.TotalLines), (u + n - 1) / n)
                << size << " " << n;
            EXPECT_EQ(static_cast<std::uint64_t>(w.ScrollScale), (u + unit - 1) / unit)
                << size << " " << n;
            EXPECT_GT(w.ScrollMax, 0) << size << " " << n;
            w.TopOffset = size;
            ClampTop(w);
            w.TopOffset = w.TopLine * w.BytesPerLine;
            EXPECT_EQ(w.TopLine, LastTop(w));
            EXPECT_EQ(static_cast<std::uint64_t>(w.TopLine + w.Rows), (u + n - 1) / n);
            EXPECT_LE(ThumbPosition(w), w.ScrollMax) << size << " " << n;
            ExpectInvariants(w);
        }
    }
}
