/*
 * Compares what Utf8DumpFormatter writes, byte for byte, with text put together from the window's
 * own line formatter and column functions. Without a decoder, WindowText gives the expected dump
 * and Formatted the actual one; with a decoder, DumpFromSecondLine returns the actual dump and
 * fills in the expected one. The tests run these helpers over random bytes, a short literal
 * example and long encoded texts at several line widths. The random input comes from std::mt19937
 * with fixed seeds, so a failure repeats on the next run.
 */
#include "cli/Utf8DumpFormatter.h"

#include "encoding/TextDecoder.h"
#include "view/DecodedColumn.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// What the window shows: its own line formatter, drawn through the character set.
std::string WindowText(const LineFormat& format, const CharSet& set, Long offset,
                       const std::vector<std::uint8_t>& bytes) {
    LineFormat f = format;
    f.FirstChar = set.FirstChar;
    f.LastChar = set.LastChar;
    const DumpLineFormatter formatter(f);
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += static_cast<std::size_t>(f.BytesPerLine)) {
        // The '#' filler makes a column that FormatLine leaves unwritten show up as a mismatch.
        std::string line(static_cast<std::size_t>(f.LineChars()), '#');
        const int count = static_cast<int>(
            std::min<std::size_t>(static_cast<std::size_t>(f.BytesPerLine), bytes.size() - at));
        formatter.FormatLine(line.data(), offset + static_cast<Long>(at), bytes.data() + at, count);
        text += BytesToUtf8(line, set) + "\n";
    }
    return text;
}

std::string Formatted(const LineFormat& format, const CharSet& set, Long offset,
                      const std::vector<std::uint8_t>& bytes) {
    const Utf8DumpFormatter formatter(format, set);
    // Rounds up, so a partial last line gets its room too: 37 bytes at 16 per line give (37 + 15)
    // / 16 = 3 lines. The buffer must have MaxLineBytes() for each, as the formatter stores whole
    // four-byte words and then moves on by less.
    const std::size_t lines = (bytes.size() + static_cast<std::size_t>(format.BytesPerLine) - 1) /
                              static_cast<std::size_t>(format.BytesPerLine);
    std::string out(lines * formatter.MaxLineBytes(), '\0');
    char* end = formatter.FormatLines(out.data(), offset, bytes.data(), bytes.size());
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

// The dump of bytes from its second line, as the cells of decoding all of them at once show
// the lines.
std::string DumpFromSecondLine(const TextDecoder& decoder, const std::vector<std::uint8_t>& bytes,
                               int perLine, std::string& expected) {
    LineFormat f;
    f.BytesPerLine = perLine;
    f.HexOffsets = true;
    f.HexDigits = "0123456789ABCDEF";
    f.OffsetDigits = OffsetDigitsFor(static_cast<Long>(bytes.size()), true);
    const CharSet& set = AnsiCharSet();
    // The lines from the second: the bytes before them are the look-back.
    const std::size_t before = static_cast<std::size_t>(perLine);
    // The subtraction is unsigned, so bytes must be longer than one line.
    const std::size_t count = bytes.size() - before;
    std::vector<DecodedCell> cells(count);
    // The cells start at the second line, so cells[0] belongs to bytes[before], while the decoder
    // still sees the whole input from offset 0.
    decoder.Decode(bytes.data(), bytes.size(), 0, before, bytes.size(), cells.data());
    f.FirstChar = set.FirstChar;
    f.LastChar = set.LastChar;
    const DumpLineFormatter lines(f);
    expected.clear();
    for (std::size_t at = 0; at < count; at += before) {
        const int n = static_cast<int>(std::min(before, count - at));
        std::string line(static_cast<std::size_t>(f.LineChars()), ' ');
        lines.FormatLine(line.data(), static_cast<Long>(before + at), bytes.data() + before + at, n);
        // Keeps the offset and hex columns only; the character column comes from the decoded cells
        // instead, with one space for each byte the last line lacks.
        line.resize(static_cast<std::size_t>(f.CharColumn(0)));
        expected += line + ColumnText(ColumnCells(cells.data() + at, n)) +
                    std::string(static_cast<std::size_t>(perLine - n), ' ') + "\n";
    }
    const Utf8DumpFormatter formatter(f, set, &decoder);
    // Enough for a partial last line, and one line too many when count is a multiple of the width:
    // 32 bytes at 16 give 3.
    std::string out((count / before + 1) * formatter.MaxLineBytes(), '\0');
    char* end = formatter.FormatLines(out.data(), static_cast<Long>(before), bytes.data(),
                                      bytes.size(), before, count);
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

} // namespace

TEST(Utf8DumpFormatter, WritesWhatTheWindowShows) {
    std::mt19937 rng(6);
    std::vector<std::uint8_t> bytes(300);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(rng());
    const char* lower = "0123456789abcdef";
    for (const int perLine : {1, 3, 8, 16, 33}) {
        for (const bool hex : {true, false}) {
            for (const bool isAnsi : {true, false}) {
                LineFormat f;
                f.BytesPerLine = perLine;
                f.HexOffsets = hex;
                f.HexDigits = perLine % 2 ? lower : "0123456789ABCDEF";
                // 5 * 2^30 is above 2^32, so an offset cut to 32 bits anywhere would show. The
                // column is sized for offset + 1000, beyond the last line, which starts less than
                // 300 bytes on.
                const Long offset = Long{5} << 30;
                f.OffsetDigits = OffsetDigitsFor(offset + 1000, hex);
                const CharSet& set = CharSetFor(isAnsi);
                // One byte leaves nearly the whole line to padding at the larger widths, and 37
                // bytes end in a partial line at every width but 1.
                for (const std::size_t count : {std::size_t{1}, std::size_t{37}, bytes.size()}) {
                    const std::vector<std::uint8_t> part(bytes.begin(),
                                                         bytes.begin() + static_cast<long>(count));
                    EXPECT_EQ(Formatted(f, set, offset, part), WindowText(f, set, offset, part))
                        << perLine << " " << hex << " " << isAnsi << " " << count;
                }
            }
        }
    }
}

TEST(Utf8DumpFormatter, TheWorkedExampleAsUtf8) {
    // The zero byte is added as a std::string of its own, because a literal converted from const
    // char* would end at it. The 27 bytes make three full lines of 8 and one of 3.
    const std::string example = std::string("The quick brown fox") + "\x0D\x0A" +
                                std::string(1, '\0') + "\x1F\x20\x41\xE9\xFF";
    LineFormat f;
    f.BytesPerLine = 8;
    f.HexOffsets = true;
    f.OffsetDigits = 2;
    const std::vector<std::uint8_t> bytes(example.begin(), example.end());
    EXPECT_EQ(Formatted(f, AnsiCharSet(), 0, bytes),
              "00: 54 68 65 20 71 75 69 63   The quic\n"
              "08: 6B 20 62 72 6F 77 6E 20   k brown \n"
              "10: 66 6F 78 0D 0A 00 1F 20   fox.... \n"
              "18: 41 E9 FF                  A\u00E9\u00FF     \n");
    // The OEM font draws control codes as its symbols; only 00 lies outside its range.
    const std::string oem = Formatted(f, OemCharSet(), 0, bytes);
    const std::size_t third = oem.find("10:");
    EXPECT_EQ(oem.substr(third, oem.find('\n', third) - third),
              "10: 66 6F 78 0D 0A 00 1F 20   fox\u266A\u25D9.\u25BC ");
}

// A long text in a text encoding dumps as the window's cells show it when they are decoded
// in one go: lines, characters split by a line end, and the runs the formatter decodes at
// once all meet without a seam.
TEST(Utf8DumpFormatter, ADecodedTextShowsAsItsCellsInOneGo) {
    const std::u32string words[] = {U"日本語のテキスト", U" file ",
                                    U"漢字とかな", U"ｱｲｳ ＡＢ", U"\n",
                                    U"東京都のプログラムを変換"};
    std::u32string text;
    std::mt19937 rng(31);
    // At least 12000 bytes in each encoding, more than the formatter's 8192-byte DecodeBlock, so
    // the encodings other than UTF-8 cross from one block to the next.
    while (text.size() < 12000)
        text += words[rng() % std::size(words)];
    text += U"😀";
    for (const char* name : {"UTF-8", "UTF-16LE", "SHIFT_JIS", "GB18030"}) {
        const auto decoder = TextDecoder::Open(name);
        ASSERT_TRUE(decoder) << name;
        std::string encoded;
        char32_t bad = 0;
        std::u32string inText = text;
        if (std::string(name) == "SHIFT_JIS")
            inText.pop_back(); // it has no emoji
        ASSERT_TRUE(decoder->Encode(inText, encoded, bad)) << name;
        const std::vector<std::uint8_t> bytes(encoded.begin(), encoded.end());
        for (const int perLine : {16, 7, 33, 1, 3}) {
            std::string expected;
            // EXPECT_EQ takes both strings by reference and compares them after the call, so it
            // sees expected as the call filled it.
            EXPECT_EQ(DumpFromSecondLine(*decoder, bytes, perLine, expected), expected) << name << " " << perLine;
        }
    }
}

// Bytes that do not decode, characters with no visible form and characters split by line ends
// of every width: the dump of UTF-8 is written from its bytes, not from cells.
TEST(Utf8DumpFormatter, InvalidAndInvisibleUtf8ShowsAsItsCells) {
    // Pieces also join up: a lone C3 followed by 80 is a valid character. E0 80 80, ED A0 80 and
    // F4 90 80 80 begin with a byte from Utf8Leads and a continuation byte, so they pass the
    // formatter's quick test and are left to Utf8At, while C0, F8 and FF are no leads at all.
    const std::vector<std::string> pieces = {
        "a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xE6\x97\xA5", "\xEF\xBD\xB1",
        "\xCC\x81", "\xE2\x80\x8B", "\x7F", std::string(1, '\0'), "\t", "\xEF\xBB\xBF",
        "\x80", "\xC0\xAF", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8",
        "\xFF", "\xE3\x81", "\xF0\x9F\x98", "\xC3", "\xF0\xA0\x80\x80"};
    std::mt19937 rng(7);
    std::string text;
    while (text.size() < 6000)
        text += pieces[rng() % pieces.size()];
    text += "\xF0\x9F\x98"; // cut short by the end of the file
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const auto decoder = TextDecoder::Open("UTF-8");
    ASSERT_TRUE(decoder);
    // Narrow widths exercise the count of owed cells carried between lines: at width 1, a
    // four-byte character leaves 3 owed after its first line, then 2, 1 and 0.
    for (const int perLine : {16, 7, 1, 2, 3, 5}) {
        std::string expected;
        EXPECT_EQ(DumpFromSecondLine(*decoder, bytes, perLine, expected), expected) << perLine;
    }
}
