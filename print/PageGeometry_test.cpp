/*
 * Checks the page arithmetic step by step on a Letter page at 300 dpi: margins, font grid, layout
 * and page count. The margin and layout tests run tables of cases, and each failure prints the
 * case's name or inputs. The layout test fills in only the two grid fields that ComputePrintLayout
 * reads, so it does not depend on MeasurePage.
 */
#include "print/PageGeometry.h"

#include <gtest/gtest.h>

namespace {

// Letter paper at 300 dpi whose printable area starts a quarter inch from every edge.
PageDevice Letter300() {
    PageDevice d;
    d.DpiX = d.DpiY = 300;
    d.PhysWidth = 2550;
    d.PhysHeight = 3300;
    d.OffsetX = d.OffsetY = 75;
    // The 150 is the 75 pixel strip on both sides, so the unprintable edge is the same all round.
    d.PageWidth = 2550 - 150;
    d.PageHeight = 3300 - 150;
    return d;
}

} // namespace

TEST(PageGeometry, MarginsKeepTheirDistanceFromThePaperEdges) {
    const struct {
        const char* name;
        PageDevice device;
        // The expected values stand in this order, not in the clockwise order of the page.
        int left, right, top, bottom;
    } cases[] = {
        // 13/25 inch is 156 pixels at 300 dpi, 12/25 inch 144.
        {"quarter inch", Letter300(), 81, 69, 69, 81},
        {"edge to edge",
         [] {
             PageDevice d = Letter300();
             // With nothing unprintable to subtract, the margins are the full 156 and 144 pixels.
             d.OffsetX = d.OffsetY = 0;
             d.PageWidth = d.PhysWidth;
             d.PageHeight = d.PhysHeight;
             return d;
         }(),
         156, 144, 144, 156},
        {"printable area starts beyond the margin",
         [] {
             PageDevice d = Letter300();
             // The printer's own edge of 200 pixels exceeds both distances: 156 - 200 would be
             // -44, which is held at 0.
             d.OffsetX = d.OffsetY = 200;
             d.PageWidth = d.PhysWidth - 400;
             d.PageHeight = d.PhysHeight - 400;
             return d;
         }(),
         0, 0, 0, 0},
        {"uneven resolution",
         [] {
             PageDevice d = Letter300();
             // Only the horizontal values change: 13/25 inch is now 312 pixels and 12/25 inch 288,
             // and the 75 pixel strips leave 237 and 213. A mix-up of DpiX and DpiY would show
             // here.
             d.DpiX = 600;
             d.PhysWidth = 5100;
             d.PageWidth = 5100 - 150;
             return d;
         }(),
         237, 213, 69, 81},
    };
    for (const auto& c : cases) {
        PageMetrics page;
        ComputeMargins(c.device, page);
        EXPECT_EQ(page.LeftMargin, c.left) << c.name;
        EXPECT_EQ(page.RightMargin, c.right) << c.name;
        EXPECT_EQ(page.TopMargin, c.top) << c.name;
        EXPECT_EQ(page.BottomMargin, c.bottom) << c.name;
    }
}

TEST(PageGeometry, TheFontGridFillsThePageInsideTheMargins) {
    const TextMetrics font{30, 50, 0x20, 0xFF}; // 10 characters and 6 lines per inch
    const PageMetrics page = MeasurePage(Letter300(), font);
    EXPECT_EQ(page.PageWidth, 2400);
    // 2250 pixels between the margins give 75 characters; the 3000 pixels of height below give 60
    // lines.
    EXPECT_EQ(page.CharsPerLine, (2400 - 81 - 69) / 30);
    EXPECT_EQ(page.LinesPerPage, (3150 - 69 - 81) / 50);
    EXPECT_EQ(page.LineHeight, 50);
    EXPECT_EQ(page.CharWidth, 30);
    EXPECT_EQ(page.FirstChar, 0x20);
    // A page wider than 255 characters still prints lines of 255.
    EXPECT_EQ(MeasurePage(Letter300(), {2, 50, 0x20, 0xFF}).CharsPerLine, MaxPrintLine);
}

TEST(PageGeometry, LayoutFromCharactersAndLines) {
    // The first row leaves 80 - 6 - 4 = 70 columns, so 17 bytes, cut to 16 unless filling. In the
    // row of 11 characters one column is left, which is no byte, and so the page holds none. Four
    // lines are the fewest that get a header, leaving one line of 16 bytes.
    const struct {
        int chars, lines, digits;
        bool fill;
        int bytesPerLine, headerLines;
        Long bytesPerPage;
    } cases[] = {
        {80, 60, 6, false, 16, 3, 57 * 16},  {80, 60, 6, true, 17, 3, 57 * 17},
        {124, 60, 4, false, 16, 3, 57 * 16},                               // 29 bytes fit
        {68, 60, 4, false, 8, 3, 57 * 8},                                  // 15 bytes fit
        {11, 60, 6, false, 0, 3, 0},                                       // not one byte
        {80, 4, 6, false, 16, 3, 16},        {80, 3, 6, false, 16, 0, 48}, // no room for a header
        {80, 0, 6, false, 16, 0, 0},
    };
    for (const auto& c : cases) {
        PageMetrics page;
        page.CharsPerLine = c.chars;
        page.LinesPerPage = c.lines;
        const PrintLayout layout = ComputePrintLayout(page, c.digits, c.fill);
        EXPECT_EQ(layout.BytesPerLine, c.bytesPerLine) << c.chars << " " << c.fill;
        EXPECT_EQ(layout.HeaderLines, c.headerLines) << c.lines;
        EXPECT_EQ(layout.BytesPerPage, c.bytesPerPage) << c.chars << " " << c.lines;
    }
}

TEST(PageGeometry, PageCount) {
    // This is the page of the first layout case, 57 lines of 16 bytes.
    const Long page = 912;
    EXPECT_EQ(PageCount(0, 1999, page), 3);
    EXPECT_EQ(PageCount(0, 2000, page), 3);
    EXPECT_EQ(PageCount(0, 911, page), 1);
    // Both ends are included, so offset 912 is the 913th byte and needs a second page.
    EXPECT_EQ(PageCount(0, 912, page), 2);
    EXPECT_EQ(PageCount(5, 5, page), 1);
    // An empty range gives 911 / 912, which is 0 without the clamp; the next case goes negative
    // and needs it.
    EXPECT_EQ(PageCount(100, 99, page), 0);
    EXPECT_EQ(PageCount(5000, 10, page), 0);
    // The range exceeds 32 bits, so a narrower type anywhere in the sum would give a wrong count.
    EXPECT_EQ(PageCount(0, (Long{1} << 40) - 1, page), ((Long{1} << 40) + page - 1) / page);
    // A page that holds nothing must return 0 before the division.
    EXPECT_EQ(PageCount(0, 100, 0), 0);
}
