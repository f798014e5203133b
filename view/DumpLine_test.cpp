/*
 * Compares formatted dump lines with exact text, including the padding of a short last line, both
 * offset radixes and offsets that need more than 32 bits. The Dump helper splits data into lines
 * as a caller would; the offset tests call OffsetDigitsFor and StartLine directly.
 */
#include "view/DumpLine.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// 27 bytes: three lines of eight and one of three. The zero byte is added as a string of its own
// because a literal would end there.
const std::string Example =
    std::string("The quick brown fox") + "\x0D\x0A" + std::string(1, '\0') + "\x1F\x20\x41\xE9\xFF";

// Each line starts filled with "#", so a position the formatter failed to write would show up in
// the comparison.
std::vector<std::string> Dump(const std::string& data, LineFormat format) {
    const DumpLineFormatter formatter(format);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < data.size(); at += format.BytesPerLine) {
        std::string line(static_cast<std::size_t>(format.LineChars()), '#');
        const int count =
            static_cast<int>(std::min<std::size_t>(format.BytesPerLine, data.size() - at));
        formatter.FormatLine(line.data(), static_cast<Long>(at),
                             reinterpret_cast<const std::uint8_t*>(data.data() + at), count);
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(DumpLine, WorkedExampleInAllThreeForms) {
    ASSERT_EQ(Example.size(), 27u);
    LineFormat f;
    f.BytesPerLine = 8;
    // The last offset is 26, which is 1A in hexadecimal, so two digits are needed in either radix.
    f.OffsetDigits = OffsetDigitsFor(27, true);
    f.HexOffsets = true;
    // 4 * 8 for the bytes, 2 for the offset and 4 fixed characters.
    ASSERT_EQ(f.LineChars(), 38);
    EXPECT_EQ(Dump(Example, f), (std::vector<std::string>{
                                    "00: 54 68 65 20 71 75 69 63   The quic",
                                    "08: 6B 20 62 72 6F 77 6E 20   k brown ",
                                    "10: 66 6F 78 0D 0A 00 1F 20   fox.... ",
                                    "18: 41 E9 FF                  A\xE9\xFF     ",
                                }));
    // A formatter copies the format when it is built; Dump makes a new one per call, so this
    // change takes effect.
    f.HexDigits = "0123456789abcdef";
    EXPECT_EQ(Dump(Example, f)[1], "08: 6b 20 62 72 6f 77 6e 20   k brown ");
    EXPECT_EQ(Dump(Example, f)[3], "18: 41 e9 ff                  A\xE9\xFF     ");
    f.HexDigits = "0123456789ABCDEF";
    // Decimal offsets are padded with spaces where hexadecimal ones have zeros, hence " 8" beside
    // "08".
    f.HexOffsets = false;
    f.OffsetDigits = OffsetDigitsFor(27, false);
    EXPECT_EQ(Dump(Example, f), (std::vector<std::string>{
                                    " 0: 54 68 65 20 71 75 69 63   The quic",
                                    " 8: 6B 20 62 72 6F 77 6E 20   k brown ",
                                    "16: 66 6F 78 0D 0A 00 1F 20   fox.... ",
                                    "24: 41 E9 FF                  A\xE9\xFF     ",
                                }));
}

// Lowering FirstChar to 1 lets 0x01 and 0x1F through unchanged, while the zero byte still shows as
// a dot.
TEST(DumpLine, OemRangeKeepsControlCodes) {
    LineFormat f;
    f.BytesPerLine = 4;
    f.OffsetDigits = 1;
    f.FirstChar = 0x01;
    // The literal is split because A is a hexadecimal digit and would be read as part of the \x1F
    // escape.
    EXPECT_EQ(Dump(std::string("\x00\x01\x1F\x41", 4), f)[0], "0: 00 01 1F 41   .\x01\x1F"
                                                              "A");
}

// The sizes come in pairs around a power of the radix: 16 bytes end at offset F, 17 at 10. An
// empty file still gets one digit.
TEST(DumpLine, OffsetDigitsCountTheLastOffset) {
    const struct {
        Long size;
        bool hex;
        int digits;
    } cases[] = {
        {0, true, 1},
        {1, true, 1},
        {16, true, 1},
        {17, true, 2},
        {65536, true, 4},
        {65537, true, 5},
        {10, false, 1},
        {11, false, 2},
        {Long{1} << 32, true, 8},
        {(Long{1} << 32) + 1, true, 9},
        {Long{6} << 30, false, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OffsetDigitsFor(c.size, c.hex), c.digits) << c.size;
}

TEST(DumpLine, OffsetsPast4GiBAreExact) {
    LineFormat f;
    f.BytesPerLine = 1;
    f.HexOffsets = true;
    f.OffsetDigits = 9;
    std::string line(static_cast<std::size_t>(f.LineChars()), '#');
    // Cut to 32 bits this offset would be AB; all nine digits must appear.
    StartLine(line.data(), (Long{1} << 32) + 0xAB, f);
    EXPECT_EQ(line, "1000000AB:       ");
    f.HexOffsets = false;
    f.OffsetDigits = 10;
    line.assign(static_cast<std::size_t>(f.LineChars()), '#');
    // The last offset of a 6 GiB file, which is also too large for 32 bits.
    StartLine(line.data(), 6442450943, f);
    EXPECT_EQ(line, "6442450943:       ");
}
