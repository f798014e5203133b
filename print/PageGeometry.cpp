/*
 * Takes a printer's page step by step to a print layout: margins, then the character grid inside
 * them, then bytes per line and page, and the page count from those. Pages or fonts without room
 * give counts of 0, not negative ones.
 */
#include "print/PageGeometry.h"

#include <algorithm>
#include <bit>

void ComputeMargins(const PageDevice& d, PageMetrics& page) {
    page.PageWidth = d.PageWidth;
    page.PageHeight = d.PageHeight;
    // At 300 dpi the left margin is 13 * 300 / 25 = 156 pixels; with 100 of them unprintable 56
    // remain, with 200 none.
    page.LeftMargin = std::max(0, 13 * d.DpiX / 25 - d.OffsetX);
    page.RightMargin = std::max(0, 12 * d.DpiX / 25 - (d.PhysWidth - d.OffsetX - d.PageWidth));
    page.TopMargin = std::max(0, 12 * d.DpiY / 25 - d.OffsetY);
    page.BottomMargin = std::max(0, 13 * d.DpiY / 25 - (d.PhysHeight - d.OffsetY - d.PageHeight));
}

PageMetrics MeasurePage(const PageDevice& device, const TextMetrics& font) {
    PageMetrics page;
    ComputeMargins(device, page);
    const int width = page.PageWidth - page.LeftMargin - page.RightMargin;
    const int height = page.PageHeight - page.TopMargin - page.BottomMargin;
    page.CharWidth = font.MaxCharWidth;
    page.LineHeight = font.Height;
    page.CharsPerLine =
        font.MaxCharWidth > 0 ? std::clamp(width / font.MaxCharWidth, 0, MaxPrintLine) : 0;
    page.LinesPerPage = font.Height > 0 ? std::max(0, height / font.Height) : 0;
    page.FirstChar = font.FirstChar;
    page.LastChar = font.LastChar;
    return page;
}

PrintLayout ComputePrintLayout(const PageMetrics& page, int offsetDigits, bool fillWindow) {
    PrintLayout layout;
    // 80 characters less 8 offset digits and 4 more leave 68, at 4 a byte 17, cut to 16 unless
    // fillWindow is set.
    int bytes = (page.CharsPerLine - offsetDigits - 4) / 4;
    // bit_floor takes an unsigned number, in which a negative one would turn huge.
    if (!fillWindow)
        bytes = bytes > 0 ? static_cast<int>(std::bit_floor(static_cast<unsigned>(bytes))) : 0;
    layout.BytesPerLine = std::max(bytes, 0);
    layout.HeaderLines = page.LinesPerPage > 3 ? 3 : 0;
    layout.BytesPerPage = static_cast<Long>(std::max(0, page.LinesPerPage - layout.HeaderLines)) *
                          layout.BytesPerLine;
    return layout;
}

Long PageCount(Long from, Long to, Long bytesPerPage) {
    if (bytesPerPage <= 0)
        return 0;
    // Rounds up with both ends counted: 0 to 2000 at 912 a page gives 2912 / 912 = 3; a To one
    // below From gives 0.
    return std::max<Long>(0, (to - from + bytesPerPage) / bytesPerPage);
}
