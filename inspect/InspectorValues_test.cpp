/*
 * Checks the texts InspectBytes gives for known bytes. Most tests are tables of bytes, a row's
 * name and the expected texts, looked up by Shown, which passes no decoder and so leaves the
 * encoding and font set at their defaults. The test for the end of the file and the one for the
 * window's encoding walk the rows themselves, since the first needs every row and the second has a
 * decoder to pass.
 */
#include "inspect/InspectorValues.h"

#include "encoding/TextDecoder.h"
#include "platform/CharSet.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace {

// The text of one row for the bytes, little-endian (or the row's one value) or big-endian.
std::string Shown(std::initializer_list<std::uint8_t> bytes, const std::string& name,
                  bool big = false) {
    const std::vector<std::uint8_t> b(bytes);
    for (const InspectorValue& v : InspectBytes(b.data(), static_cast<int>(b.size())))
        if (v.Name == name)
            return big ? v.Big : v.Little;
    // The failure is recorded here because an empty result alone could pass: it is also what a row
    // with one order gives for big-endian.
    ADD_FAILURE() << "no row " << name;
    return {};
}

const std::string Dash = Missing;

} // namespace

// The first two counting bytes, 01 02, are 0x0201 = 513 little-endian and 0x0102 = 258 big-endian.
// FF FE is 0xFEFF = 65279 one way, or -257 signed, and 0xFFFE = 65534 the other, or -2.
TEST(InspectorValues, EveryWidthInBothOrders) {
    // The last byte has its top bit set, so the 64-bit value is negative little-endian, where that
    // byte is the highest, and positive big-endian. Copying an initializer_list copies no
    // elements, so this list and the next must live as long as the table that uses them.
    const std::initializer_list<std::uint8_t> counting = {1, 2, 3, 4, 5, 6, 7, 0x88};
    const std::initializer_list<std::uint8_t> negative = {0xFF, 0xFE, 0xFF, 0xFF,
                                                          0xFF, 0xFF, 0xFF, 0xFF};
    const struct {
        std::initializer_list<std::uint8_t> bytes;
        const char* name;
        std::string little, big;
    } cases[] = {
        {{0x41}, "Binary", "01000001", ""},
        {{0x41}, "Octal", "101", ""},
        {{0x41}, "Decimal", "65", ""},
        {negative, "Signed 8-bit", "-1", ""},
        {negative, "Unsigned 8-bit", "255", ""},
        {counting, "Signed 16-bit", "513", "258"},
        {negative, "Signed 16-bit", "-257", "-2"},
        {negative, "Unsigned 16-bit", "65279", "65534"},
        {counting, "Signed 32-bit", "67305985", "16909060"},
        {negative, "Signed 32-bit", "-257", "-65537"},
        {negative, "Unsigned 32-bit", "4294967039", "4294901759"},
        {counting, "Signed 64-bit", "-8644934341102468607", "72623859790382984"},
        {counting, "Unsigned 64-bit", "9801809732607083009", "72623859790382984"},
        {negative, "Signed 64-bit", "-257", "-281474976710657"},
        {negative, "Unsigned 64-bit", "18446744073709551359", "18446462598732840959"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shown(c.bytes, c.name), c.little) << c.name;
        // Rows with one order are checked here too: their big-endian text must be empty, not a
        // dash.
        EXPECT_EQ(Shown(c.bytes, c.name, true), c.big) << c.name;
    }
}

// Bytes that make a plain number in one order often make a subnormal in the other: 00 00 80 3F is
// 0x3F800000 = 1 little-endian, but 0x0000803F big-endian, which is 32831 times 2 to the power
// -149, about 4.6006e-41. An exponent of all ones means infinity when the fraction is zero
// (0xFF800000) and NaN when it is not (0x7FC00000).
TEST(InspectorValues, FloatsWithNaNAndInfinity) {
    const struct {
        std::initializer_list<std::uint8_t> bytes;
        const char* name;
        std::string little, big;
    } cases[] = {
        {{0x00, 0x00, 0x80, 0x3F}, "Float 32-bit", "1", "4.6006e-41"},
        {{0x00, 0x00, 0xC0, 0x7F}, "Float 32-bit", "NaN", "6.9055e-41"},
        {{0x00, 0x00, 0x80, 0xFF}, "Float 32-bit", "-Infinity", "4.6275e-41"},
        {{0x7F, 0x80, 0x00, 0x00}, "Float 32-bit", "4.6096e-41", "Infinity"},
        {{0xDB, 0x0F, 0x49, 0x40}, "Float 32-bit", "3.1415927", "-4.033146e+16"},
        {{0x18, 0x2D, 0x44, 0x54, 0xFB, 0x21, 0x09, 0x40},
         "Float 64-bit",
         "3.141592653589793",
         "3.207375630676366e-192"},
        {{0x7F, 0xF8, 0, 0, 0, 0, 0, 0}, "Float 64-bit", "3.143e-319", "NaN"},
        {{0, 0, 0, 0, 0, 0, 0xF0, 0xFF}, "Float 64-bit", "-Infinity", "3.04814e-319"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shown(c.bytes, c.name), c.little) << c.name << " " << c.little;
        EXPECT_EQ(Shown(c.bytes, c.name, true), c.big) << c.name << " " << c.big;
    }
}

// The seconds are signed. FF FF FF 7F read big-endian is 0xFFFFFF7F = -129, which is 2 minutes 9
// seconds before 1970. The 64-bit row starting 00 E1 F5 05 is 100000000 seconds little-endian;
// big-endian it is about 6.4e16, some two billion years, hence "out of range".
TEST(InspectorValues, UnixTimesInUtc) {
    const struct {
        std::initializer_list<std::uint8_t> bytes;
        const char* name;
        std::string little, big;
    } cases[] = {
        {{0, 0, 0, 0}, "Unix time 32-bit", "1970-01-01 00:00:00 UTC", "1970-01-01 00:00:00 UTC"},
        {{0xFF, 0xFF, 0xFF, 0x7F},
         "Unix time 32-bit",
         "2038-01-19 03:14:07 UTC",
         "1969-12-31 23:57:51 UTC"},
        {{0x80, 0, 0, 0}, "Unix time 32-bit", "1970-01-01 00:02:08 UTC", "1901-12-13 20:45:52 UTC"},
        {{0x00, 0xE1, 0xF5, 0x05, 0, 0, 0, 0},
         "Unix time 64-bit",
         "1973-03-03 09:46:40 UTC",
         "out of range"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         "Unix time 64-bit",
         "1969-12-31 23:59:59 UTC",
         "1969-12-31 23:59:59 UTC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shown(c.bytes, c.name), c.little) << c.name;
        EXPECT_EQ(Shown(c.bytes, c.name, true), c.big) << c.name;
    }
}

// A dash means the file ended before the character did; "invalid" means the bytes present already
// rule one out. So E2 82 gives a dash but C3 41 is invalid. The pair 3D D8 00 DE is 0xD83D and
// 0xDE00: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
TEST(InspectorValues, CharactersThatStartAtTheMark) {
    const struct {
        // Printed on failure, since the row's name is the same in many cases.
        const char* what;
        std::initializer_list<std::uint8_t> bytes;
        const char* name;
        std::string shown;
    } cases[] = {
        {"one byte", {0x41, 0x42}, "UTF-8 character", "U+0041 A"},
        {"two bytes", {0xC3, 0xA9}, "UTF-8 character", "U+00E9 é"},
        {"three bytes", {0xE2, 0x82, 0xAC, 0x41}, "UTF-8 character", "U+20AC €"},
        {"four bytes", {0xF0, 0x9F, 0x98, 0x80}, "UTF-8 character", "U+1F600 😀"},
        {"a control code", {0x0A}, "UTF-8 character", "U+000A"},
        {"an invalid lead byte", {0xFF, 0x41}, "UTF-8 character", "invalid"},
        {"a continuation byte", {0x80}, "UTF-8 character", "invalid"},
        {"a broken sequence", {0xC3, 0x41}, "UTF-8 character", "invalid"},
        {"an overlong form", {0xE0, 0x80, 0x80}, "UTF-8 character", "invalid"},
        {"the file ends inside it", {0xE2, 0x82}, "UTF-8 character", Dash},
        {"UTF-16", {0x41, 0x00}, "UTF-16LE character", "U+0041 A"},
        {"a surrogate pair", {0x3D, 0xD8, 0x00, 0xDE}, "UTF-16LE character", "U+1F600 😀"},
        {"a lone second half", {0x00, 0xDC, 0x41, 0x00}, "UTF-16LE character", "invalid"},
        {"a first half alone", {0x3D, 0xD8, 0x41, 0x00}, "UTF-16LE character", "invalid"},
        {"the pair cut by the end", {0x3D, 0xD8, 0x00}, "UTF-16LE character", Dash},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(c.bytes, c.name), c.shown) << c.what;
}

TEST(InspectorValues, AtTheLastByteWhatNeedsMoreShowsADash) {
    // An ASCII byte is a whole UTF-8 character by itself; a lead byte such as 0xC3 would give a
    // dash in that row as well.
    const std::uint8_t last = 0x41;
    for (const InspectorValue& v : InspectBytes(&last, 1)) {
        // Of the rows with one order, only the UTF-16LE one needs a second byte.
        const bool oneByte = v.OneOrder && std::string(v.Name) != "UTF-16LE character";
        EXPECT_EQ(v.Little == Dash, !oneByte) << v.Name;
        EXPECT_EQ(v.Big == Dash, !v.OneOrder) << v.Name;
    }
    EXPECT_EQ(Shown({0x41}, "Signed 8-bit"), "65");
    EXPECT_EQ(Shown({0x41}, "UTF-8 character"), "U+0041 A");
    // A mark at the end of the file: nothing at all.
    for (const InspectorValue& v : InspectBytes(nullptr, 0)) {
        EXPECT_EQ(v.Little, Dash) << v.Name;
        EXPECT_EQ(v.Big, v.OneOrder ? "" : Dash) << v.Name;
    }
}

// The byte count covers the first character alone: 93 FA 41 reports 2, and 41 93 reports 1
// although the 93 after it is incomplete. Without a decoder the text has no count.
TEST(InspectorValues, TheCharacterOfTheWindowsEncodingAtTheMark) {
    const auto sjis = TextDecoder::Open("SHIFT_JIS");
    const auto utf16 = TextDecoder::Open("UTF-16BE");
    const struct {
        // Borrowed from sjis and utf16 above, which must outlive the table.
        const TextDecoder* Decoder;
        std::vector<std::uint8_t> Bytes;
        std::string Shown;
    } cases[] = {
        {sjis.get(), {0x93, 0xFA, 0x41}, "U+65E5 日, 2 bytes"},
        {sjis.get(), {0x41, 0x93}, "U+0041 A, 1 byte"},
        {sjis.get(), {0x93}, Dash}, // the file ends inside it
        {sjis.get(), {0x81, 0x20, 0x20, 0x20}, "invalid"},
        {utf16.get(), {0xD8, 0x3D, 0xDE, 0x00}, "U+1F600 😀, 4 bytes"},
        {utf16.get(), {0x00, 0x0A}, "no visible form, 2 bytes"},
        {nullptr, {0xE9}, "U+00E9 é"}, // the font's own set
    };
    for (const auto& c : cases) {
        // Stays empty if no row has the name, which fails every case because none expects an empty
        // text.
        std::string shown;
        for (const InspectorValue& v : InspectBytes(c.Bytes.data(), static_cast<int>(c.Bytes.size()),
                                                    c.Decoder, AnsiCharSet()))
            if (std::string(v.Name) == "Window's character")
                shown = v.Little;
        EXPECT_EQ(shown, c.Shown);
    }
}
