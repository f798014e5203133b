/*
 * Answers, for one code point at a time, whether it takes two cells and whether it shows anything
 * of its own. Code points below 0x10000 are looked up in a byte table that the compiler fills from
 * the two range lists, and the rest are found by binary search in those same lists. The two
 * answers are independent, so a character can be wide and invisible at once, and a caller has to
 * combine them. Changing letter case is separate and uses a locale opened on first use.
 */
#include "encoding/CharWidth.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <locale.h>
#include <wctype.h>

namespace {

// Both ends belong to the range. A list of these must be in ascending order without overlaps,
// because InRanges looks at a single candidate.
struct Range {
    char32_t First, Last;
};

bool InRanges(const Range* begin, const Range* end, char32_t c) {
    // Finds the first range that starts after c, so the one before it is the only range that can
    // hold c. For 0x1F005 in Wide this is the range at 0x1F0CF; the one before it ends at 0x1F004,
    // so the answer is false.
    const Range* r =
        std::upper_bound(begin, end, c, [](char32_t v, const Range& x) { return v < x.First; });
    // If r is begin, c lies below the whole list and there is no earlier range to look at.
    return r != begin && c <= std::prev(r)->Last;
}

// The wide (W) and fullwidth (F) ranges of the East Asian Width property.
constexpr Range Wide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
    {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
    {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
    {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x303E},
    {0x3041, 0x3247},   {0x3250, 0x4DBF},   {0x4E00, 0xA4CF},   {0xA960, 0xA97F},
    {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF},
    {0x1AFF0, 0x1B2FF}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A}, {0x1F200, 0x1F202}, {0x1F210, 0x1F23B}, {0x1F240, 0x1F248},
    {0x1F250, 0x1F251}, {0x1F260, 0x1F265}, {0x1F300, 0x1F320}, {0x1F32D, 0x1F335},
    {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3},
    {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E}, {0x1F440, 0x1F440},
    {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567},
    {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4}, {0x1F5FB, 0x1F64F},
    {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2}, {0x1F6D5, 0x1F6D7},
    {0x1F6DC, 0x1F6DF}, {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7EB},
    {0x1F7F0, 0x1F7F0}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF},
    {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Characters that draw nothing of their own: combining marks (the common blocks), format
// and zero-width characters, and the code points that are not characters.
constexpr Range Invisible[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x0300, 0x036F},
    {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF},   {0x05C1, 0x05C2},
    {0x05C4, 0x05C5},   {0x05C7, 0x05C7},   {0x0600, 0x0605},   {0x0610, 0x061A},
    {0x061C, 0x061C},   {0x064B, 0x065F},   {0x0670, 0x0670},   {0x06D6, 0x06DD},
    {0x06DF, 0x06E4},   {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x070F, 0x070F},
    {0x0711, 0x0711},   {0x0730, 0x074A},   {0x180B, 0x180F},   {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x206F},
    {0x20D0, 0x20FF},   {0x3099, 0x309A},   {0xD800, 0xDFFF},   {0xFDD0, 0xFDEF},
    {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},
    {0xFFFE, 0xFFFF},   {0x1D167, 0x1D169}, {0x1D173, 0x1D182}, {0xE0000, 0xE0FFF},
};

// The two answers for every character of the Basic Multilingual Plane, where nearly all
// text lies, made once from the ranges: a decoded column asks them of every character.
enum : std::uint8_t { WideForm = 1, VisibleForm = 2 };
constexpr char32_t PlaneEnd = 0x10000;

// Made by the compiler: nothing to build or guard at run time.
constexpr std::array<std::uint8_t, PlaneEnd> PlaneForms = [] {
    std::array<std::uint8_t, PlaneEnd> f{};
    f.fill(VisibleForm);
    // Clears the whole byte, so this pass must come before the wide one, or it would wipe the wide
    // bits. The bound on c leaves the ranges above the plane to InRanges.
    for (const Range& r : Invisible)
        for (char32_t c = r.First; c <= r.Last && c < PlaneEnd; ++c)
            f[c] = 0;
    // Adds its bit and leaves the other alone: 0x3099 lies in both lists and ends up wide but not
    // visible.
    for (const Range& r : Wide)
        for (char32_t c = r.First; c <= r.Last && c < PlaneEnd; ++c)
            f[c] |= WideForm;
    return f;
}();

} // namespace

bool IsWideChar(char32_t c) {
    if (c < PlaneEnd)
        return PlaneForms[c] & WideForm;
    return InRanges(std::begin(Wide), std::end(Wide), c);
}

// A character is visible unless something rules it out, so unassigned and private-use code points
// count as visible.
bool HasVisibleForm(char32_t c) {
    // A shortcut for printable ASCII; 0x7F is left out because it is a control.
    if (c >= 0x20 && c < 0x7F)
        return true;
    if (c < PlaneEnd)
        return PlaneForms[c] & VisibleForm;
    // The last two code points of every plane are non-characters. Masking off the low bit and the
    // plane makes both 0x1FFFE and 0x1FFFF come out as 0xFFFE, so Invisible need not list them for
    // the higher planes.
    if (c > 0x10FFFF || (c & 0xFFFE) == 0xFFFE)
        return false;
    return !InRanges(std::begin(Invisible), std::end(Invisible), c);
}

CharForm FormOf(char32_t c) {
    // One table read gives both answers here; above the plane each answer takes its own search.
    if (c < PlaneEnd) {
        const std::uint8_t f = PlaneForms[c];
        return {(f & WideForm) != 0, (f & VisibleForm) != 0};
    }
    return {IsWideChar(c), HasVisibleForm(c)};
}

char32_t OtherCase(char32_t c) {
    // The letter cases of Unicode, whatever locale the program runs in.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    // ASCII never needs the locale. If the locale could not be opened, this branch takes every
    // character, and those beyond ASCII come back unchanged.
    if (c < 0x80 || !unicode) {
        if (c >= 'A' && c <= 'Z')
            return c + 32;
        if (c >= 'a' && c <= 'z')
            return c - 32;
        return c;
    }
    const auto w = static_cast<wint_t>(c);
    // The small letter is tried first, and the capital only if that changed nothing. A title-case
    // letter such as U+01C5 therefore gives its small letter U+01C6, and applying the function
    // twice need not lead back to the start.
    const wint_t lower = towlower_l(w, unicode);
    return static_cast<char32_t>(lower != w ? lower : towupper_l(w, unicode));
}
