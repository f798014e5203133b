#pragma once
// The printable page: margins from the paper's edges, the character grid of the print
// font, and how many bytes a line and a page hold.

#include "core/Helpers.h"
#include "platform/Canvas.h"

#include <cstdint>

// What the printer reports of its page, in device pixels.
struct PageDevice {
    int PageWidth = 0; // the printable area
    int PageHeight = 0;
    int DpiX = 0;
    int DpiY = 0;
    int PhysWidth = 0; // the paper
    int PhysHeight = 0;
    int OffsetX = 0; // of the printable area from the paper's top left corner
    int OffsetY = 0;
};

struct PageMetrics {
    int PageWidth = 0;
    int PageHeight = 0;
    int LeftMargin = 0;
    int RightMargin = 0;
    int TopMargin = 0;
    int BottomMargin = 0;
    int CharsPerLine = 0;
    int LineHeight = 0;
    int LinesPerPage = 0;
    int CharWidth = 0;
    std::uint8_t FirstChar = 0x20;
    std::uint8_t LastChar = 0xFF;
};

// A printed line is drawn in one call of at most this many characters.
inline constexpr int MaxPrintLine = 255;

// The text keeps 13/25 inch from the left and bottom edges of the paper and 12/25 inch
// from the right and top ones, less what the printer cannot print anyway.
void ComputeMargins(const PageDevice& device, PageMetrics& page);

// The margins, then the grid of the print font inside them.
PageMetrics MeasurePage(const PageDevice& device, const TextMetrics& font);

struct PrintLayout {
    int BytesPerLine = 0;
    int HeaderLines = 0;
    Long BytesPerPage = 0;
};

// Bytes per line from the characters per line (a power of two unless fillWindow), the
// header of three lines when the page has room for more.
PrintLayout ComputePrintLayout(const PageMetrics& page, int offsetDigits, bool fillWindow);

// Pages for the offsets From..To, both included; 0 when the range is empty or a page
// holds nothing.
Long PageCount(Long from, Long to, Long bytesPerPage);
