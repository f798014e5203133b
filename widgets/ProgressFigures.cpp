#include "widgets/ProgressFigures.h"

ProgressFigures ProgressFor(Long position, Long total, bool forward, Long barWidth) {
    barWidth = LongMax(barWidth, 1);
    ProgressFigures f;
    if (total <= 10 * barWidth) {
        const Long divisor = LongMax(total, 1);
        f.BarLength = barWidth * position / divisor;
        f.Percent = 100 * position / divisor;
    } else {
        f.BarLength = position / (total / barWidth);
        f.Percent = position / (total / 100);
    }
    f.BarLength = LongMax(f.BarLength, 1);
    if (!forward)
        f.Percent = 100 - f.Percent;
    return f;
}

std::string ProgressNumber(Long position, bool hexNumbers, const char* hexDigits) {
    if (!hexNumbers)
        return std::to_string(position);
    const auto value = static_cast<std::uint64_t>(position);
    int digits = 8;
    while (digits < 16 && (value >> (4 * digits)) != 0)
        ++digits;
    std::string out(static_cast<std::size_t>(digits), '0');
    LongToHex(out.data(), value, digits, hexDigits);
    return out;
}
