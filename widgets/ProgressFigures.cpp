/*
 * Turns a position into bar length, percentage and number, and compares two colours by luminance;
 * nothing is kept between calls.
 */
#include "widgets/ProgressFigures.h"

#include <algorithm>
#include <cmath>

ProgressFigures ProgressFor(Long position, Long total, bool forward, Long barWidth) {
    barWidth = std::max<Long>(barWidth, 1);
    ProgressFigures f;
    if (total <= 10 * barWidth) {
        const Long divisor = std::max<Long>(total, 1);
        f.BarLength = barWidth * position / divisor;
        f.Percent = 100 * position / divisor;
    } else {
        f.BarLength = position / (total / barWidth);
        f.Percent = position / (total / 100);
    }
    f.BarLength = std::max<Long>(f.BarLength, 1);
    // Going backward, the way covered lies above the position: 999 of 1000 gives 99, shown as 1.
    if (!forward)
        f.Percent = 100 - f.Percent;
    return f;
}

std::string ProgressNumber(Long position, bool hexNumbers, const char* hexDigits) {
    if (!hexNumbers)
        return std::to_string(position);
    const auto value = static_cast<std::uint64_t>(position);
    int digits = 8;
    // 0x180000000 shifted right by 32 bits leaves 1, so it takes a ninth digit. The limit of 16 is
    // tested first, which keeps the shift below 64.
    while (digits < 16 && (value >> (4 * digits)) != 0)
        ++digits;
    std::string out(static_cast<std::size_t>(digits), '0');
    LongToHex(out.data(), value, digits, hexDigits);
    return out;
}

namespace {

double Luminance(std::uint32_t rgb) {
    const auto channel = [](std::uint32_t v) {
        const double c = static_cast<double>(v & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

} // namespace

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments doesn't matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
