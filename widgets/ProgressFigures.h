#pragma once
// What the progress dialog shows for a position: the length of the covered part of its
// bar, the percentage, and the number. Plain arithmetic, so every case can be checked
// without a window.

#include "core/Helpers.h"

#include <cstdint>
#include <string>

struct ProgressFigures {
    Long BarLength = 1; // pixels from the bar's left edge, at least 1
    Long Percent = 0;   // of the way already covered, in the direction of travel
};

// barWidth is the bar's width in pixels. A total of 0 counts as 1. Small totals scale the
// position up before dividing; large ones divide the total first, so no product can
// overflow whatever the file size.
ProgressFigures ProgressFor(Long position, Long total, bool forward, Long barWidth);

// The position as the dialog's number shows it: in hexadecimal, at least 8 digits with
// leading zeros and as many more as the value needs, from the digit table; otherwise in
// decimal without leading zeros.
std::string ProgressNumber(Long position, bool hexNumbers, const char* hexDigits);

// The contrast of two colours (0xRRGGBB) as the web's accessibility guidelines measure
// it: from 1, for one colour, to 21, for black and white. The bar's figure takes the
// more legible of the palette's two text colours over each part of the bar.
double ContrastRatio(std::uint32_t a, std::uint32_t b);
