/*
 * Works out inclusive offset pairs for printing from remembered values, the view's scroll position
 * or the file size, reads typed offsets and checks a pair against the size. Because To is the last
 * byte itself, an empty file's whole range is 0 to -1, which CheckRange answers with FromBeyond.
 */
#include "print/PrintRange.h"

#include "core/OffsetMath.h"

#include <algorithm>
#include <limits>

OffsetRange RememberedRange(const PrintMemory& w, Long size) {
    return {LongMax(0, LongMin(size - 1, w.PrintFrom)), LongMax(0, LongMin(size - 1, w.PrintTo))};
}

OffsetRange VisibleRange(const DumpView& w, int clientHeight, Long size) {
    // Integer division drops a partly visible last line: 105 pixels at height 20 give 5 rows. A
    // zero height gives none instead of dividing by zero.
    const Long rows = w.CharHeight > 0 ? clientHeight / w.CharHeight : 0;
    return {w.TopLine * w.BytesPerLine,
            std::min(MulOrTop(w.TopLine + rows, w.BytesPerLine), size) - 1};
}

OffsetRange WholeFileRange(Long size) {
    return {0, size - 1};
}

namespace {

bool IsDecimal(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexLetter(char c) {
    return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

int DigitValue(char c) {
    if (IsDecimal(c))
        return c - '0';
    // Setting bit 0x20 folds upper case to lower, so 'B' becomes 'b' and gives 11.
    return (c | 0x20) - 'a' + 10;
}

} // namespace

Long ParseOffset(std::string_view text, bool hexOffsets) {
    const unsigned radix = hexOffsets ? 16 : 10;
    constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<Long>::max());
    std::uint64_t value = 0;
    for (char c : text) {
        if (!(IsDecimal(c) || (hexOffsets && IsHexLetter(c))))
            return 0;
        const auto digit = static_cast<std::uint64_t>(DigitValue(c));
        // Tested before multiplying, so the product cannot pass the limit.
        if (value > (limit - digit) / radix)
            return 0;
        value = value * radix + digit;
    }
    return static_cast<Long>(value);
}

std::string PagesText(Long pages) {
    return std::to_string(pages) + (pages == 1 ? " page." : " pages.");
}

RangeCheck CheckRange(Long from, Long to, Long size) {
    const auto end = static_cast<std::uint64_t>(LongMax(size, 0));
    if (static_cast<std::uint64_t>(from) >= end)
        return RangeCheck::FromBeyond;
    if (static_cast<std::uint64_t>(to) >= end)
        return RangeCheck::ToBeyond;
    if (from > to)
        return RangeCheck::Reversed;
    return RangeCheck::Ok;
}
