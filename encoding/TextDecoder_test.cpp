#include "encoding/TextDecoder.h"

#include "encoding/CharWidth.h"
#include "platform/CharSet.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// The cells as text: a lead cell as its character ("." for one with no visible form), a
// continuation cell as "~" and a byte that does not decode as "?".
std::string Shown(const std::vector<DecodedCell>& cells) {
    std::string s;
    for (const DecodedCell& c : cells) {
        switch (c.Kind) {
        case CellKind::Lead:
            if (c.Char)
                AppendUtf8(s, c.Char);
            else
                s += '.';
            break;
        case CellKind::Continuation: s += '~'; break;
        case CellKind::Undecoded: s += '?'; break;
        }
    }
    return s;
}

std::string Cells(const TextDecoder& d, std::string_view data, Long origin, std::size_t from,
                  std::size_t to) {
    const auto bytes = Bytes(data);
    std::vector<DecodedCell> cells(to - from);
    d.Decode(bytes.data(), bytes.size(), origin, from, to, cells.data());
    return Shown(cells);
}

} // namespace

TEST(TextDecoder, LeadAndContinuationCellsOfKnownText) {
    const struct {
        const char* Encoding;
        std::string Data;
        Long Origin;
        std::size_t From, To;
        const char* Cells;
    } cases[] = {
        // One- to four-byte characters.
        {"UTF-8", "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 0, 0, 10, "Aé~€~~😀~~~"},
        // A line that starts inside a character: its bytes continue one begun before.
        {"UTF-8", "ab\xE2\x82\xAC" "c", 0, 3, 6, "~~c"},
        // A character cut by the end of a line shows whole where it starts.
        {"UTF-8", "ab\xE2\x82\xAC" "c", 0, 0, 3, "ab€"},
        // Invalid leads, a stray continuation, an overlong form, a surrogate, a cut one.
        {"UTF-8", "\xFF\x80" "A\xC0\xAF\xED\xA0\x80\xE2\x82", 0, 0, 10, "??A???????"},
        {"UTF-16LE", std::string("A\0\x42\x30\x3D\xD8\x00\xDE", 8), 0, 0, 8, "A~あ~😀~~~"},
        {"UTF-16BE", std::string("\0A\x30\x42", 4), 0, 0, 4, "A~あ~"},
        // A lone surrogate, high then low, does not decode.
        {"UTF-16LE", std::string("\x3D\xD8" "A\0\x00\xDE", 6), 0, 0, 6, "??A~??"},
        // Alignment comes from the file offset: a range at an odd offset starts in a unit.
        {"UTF-16LE", std::string("\x30\x42\x30", 3), 1, 0, 3, "~あ~"},
        {"UTF-16LE", std::string("\x3D\xD8\x00\xDE" "A\0", 6), 0, 2, 6, "~~A~"},
        {"UTF-32LE", std::string("A\0\0\0\x00\xF6\x01\0", 8), 0, 0, 8, "A~~~😀~~~"},
        {"UTF-32BE", std::string("\0\0\0A\0\x11\0\0", 8), 0, 2, 8, "~~????"},
        // Shift_JIS: a line started in the second byte of a character, and half-width kana.
        {"SHIFT_JIS", "\x82\xA0\x82\xA2" "A\xB1", 0, 1, 6, "~い~Aｱ"},
        {"SHIFT_JIS", "\x93\xFA\x96\x7B", 0, 0, 4, "日~本~"},
        {"SHIFT_JIS", "\x81 ", 0, 0, 2, "? "},
        {"EUC-JP", "\xA4\xA2\x8F\xB0\xA1" "a", 0, 0, 6, "あ~丂~~a"},
        {"GB18030", "\x81\x30\x81\x30" "\xC4\xE3", 0, 0, 6, ".~~~你~"},
        {"GBK", "\xC4\xE3\xBA\xC3", 0, 1, 4, "~好~"},
        {"BIG5", "\xA4\xA4\xA4\xE5", 0, 0, 4, "中~文~"},
        {"EUC-KR", "\xC7\xD1" "1", 0, 0, 3, "한~1"},
        // ISO-2022-JP: the escape sequence is one character with no visible form.
        {"ISO-2022-JP", "\x1B$B$\"\x1B(BA", 0, 0, 9, ".~~あ~.~~A"},
        {"ISO-2022-JP", "\x1B$B$\"$$", 0, 5, 7, "い~"},
        // EBCDIC letters and digits.
        {"IBM037", "\xC8\x85\x93\x93\x96\x40\xF1", 0, 0, 7, "Hello 1"},
        {"IBM1047", "\xAD\xBD", 0, 0, 2, "[]"},
        {"KOI8-R", "\xF0\xD2\xC9", 0, 0, 3, "При"},
        {"WINDOWS-1251", "\xCF\xF0", 0, 0, 2, "Пр"},
        {"ISO-8859-7", "\xE1\xE2", 0, 0, 2, "αβ"},
        {"CP437", "\xB0\xE1", 0, 0, 2, "░ß"},
        {"Mac Roman", "\x8E", 0, 0, 1, "é"},
        // Controls and combining marks alone have no visible form.
        {"UTF-8", "\t\xCC\x81\xE2\x80\x8B", 0, 0, 6, "..~.~~"},
    };
    for (const auto& c : cases) {
        const auto d = TextDecoder::Open(c.Encoding);
        ASSERT_NE(d, nullptr) << c.Encoding;
        EXPECT_EQ(Cells(*d, c.Data, c.Origin, c.From, c.To),
                  c.Cells)
            << c.Encoding << " " << c.From << ".." << c.To;
    }
}

TEST(TextDecoder, LinesDecodedAloneAgreeWithTheWholeText) {
    // Every line, decoded with only the look-back before it, shows what the whole text shows
    // for its bytes: the resynchronisation at a line start.
    const struct {
        const char* Encoding;
        std::string Text;
    } cases[] = {
        {"UTF-8", "Grüße, 日本語のテキスト 😀 and ASCII"},
        {"UTF-16LE", "Grüße, 日本語のテキスト 😀"},
        {"UTF-16BE", "Grüße, 日本語のテキスト 😀"},
        {"UTF-32LE", "日本語 😀"},
        {"SHIFT_JIS", "日本語のテキスト、ｶﾀｶﾅ and ASCII 漢字"},
        {"EUC-JP", "日本語のテキスト 漢字"},
        {"GB18030", "中文文本 €"},
        {"BIG5", "中文文本"},
        {"ISO-2022-JP", "日本語 ABC 漢字"},
    };
    for (const auto& c : cases) {
        const auto d = TextDecoder::Open(c.Encoding);
        ASSERT_NE(d, nullptr);
        std::u32string text;
        for (std::size_t at = 0; at < c.Text.size();) {
            char32_t ch = 0;
            Utf8Decode(c.Text, at, ch);
            text += ch;
        }
        std::string encoded;
        char32_t bad = 0;
        ASSERT_TRUE(d->Encode(text, encoded, bad)) << c.Encoding;
        const auto bytes = Bytes(encoded);
        std::vector<DecodedCell> whole(bytes.size());
        d->Decode(bytes.data(), bytes.size(), 0, 0, bytes.size(), whole.data());
        for (std::size_t width : {3u, 5u, 7u, 8u}) {
            for (std::size_t from = 0; from < bytes.size(); from += width) {
                const std::size_t to = std::min(bytes.size(), from + width);
                // The line as a window reads it: its bytes, the look-back and look-ahead.
                const std::size_t first = from - std::min<std::size_t>(from, d->LookBack());
                const std::size_t last = std::min<std::size_t>(bytes.size(), to + d->LookAhead());
                std::vector<DecodedCell> line(to - from);
                d->Decode(bytes.data() + first, last - first, static_cast<Long>(first), from - first,
                          to - first, line.data());
                for (std::size_t i = from; i < to; ++i)
                    EXPECT_EQ(line[i - from], whole[i]) << c.Encoding << " width " << width << " byte " << i;
            }
        }
    }
}

TEST(TextDecoder, WideCharactersAndTheirLength) {
    const auto d = TextDecoder::Open("UTF-8");
    const auto bytes = Bytes("a\xE6\x97\xA5\xEF\xBD\xB1");
    std::vector<DecodedCell> cells(bytes.size());
    d->Decode(bytes.data(), bytes.size(), 0, 0, bytes.size(), cells.data());
    EXPECT_FALSE(cells[0].Wide);
    EXPECT_TRUE(cells[1].Wide); // 日
    EXPECT_EQ(cells[1].Length, 3);
    EXPECT_FALSE(cells[4].Wide); // half-width katakana
}

TEST(TextDecoder, FamiliesOfTheEncodings) {
    const struct {
        const char* Name;
        EncodingFamily Family;
    } cases[] = {
        {"utf-8", EncodingFamily::Utf8},          {"UTF-16LE", EncodingFamily::Utf16Le},
        {"UTF-32BE", EncodingFamily::Utf32Be},    {"ISO-8859-15", EncodingFamily::SingleByte},
        {"IBM500", EncodingFamily::SingleByte},   {"SHIFT_JIS", EncodingFamily::MultiByte},
        {"GB18030", EncodingFamily::MultiByte},   {"ISO-2022-JP", EncodingFamily::Stateful},
    };
    for (const auto& c : cases) {
        const auto d = TextDecoder::Open(c.Name);
        ASSERT_NE(d, nullptr) << c.Name;
        EXPECT_EQ(d->Family(), c.Family) << c.Name;
    }
    EXPECT_EQ(TextDecoder::Open("NO-SUCH-ENCODING"), nullptr);
    EXPECT_EQ(TextDecoder::Open(""), nullptr);
}

TEST(TextDecoder, EncodesTextAndNamesWhatItCannotHold) {
    const auto sjis = TextDecoder::Open("SHIFT_JIS");
    std::string bytes;
    char32_t bad = 0;
    ASSERT_TRUE(sjis->Encode(U"日本", bytes, bad));
    EXPECT_EQ(bytes, "\x93\xFA\x96\x7B");
    EXPECT_FALSE(sjis->Encode(U"a😀", bytes, bad));
    EXPECT_EQ(bad, U'😀');
    const auto latin = TextDecoder::Open("ISO-8859-1");
    EXPECT_FALSE(latin->Encode(U"€", bytes, bad));
    EXPECT_EQ(bad, U'€');
}

TEST(TextDecoder, TextOfBytesMarksWhatDoesNotDecode) {
    const auto d = TextDecoder::Open("UTF-8");
    const auto bytes = Bytes("a\xC3\xA9\xFF" "b");
    EXPECT_EQ(d->ToUtf8(bytes.data(), bytes.size(), 0), "aé\xEF\xBF\xBD" "b");
    const auto u16 = TextDecoder::Open("UTF-16LE");
    const auto w = Bytes(std::string("\x42\x30\x0A\x00", 4));
    EXPECT_EQ(u16->ToUtf8(w.data(), w.size(), 0), "あ\n");
}

namespace {

// What iconv makes of the bytes at the start of data: the bytes of one character (0 when
// they are too few for it, -1 when they are invalid) and the character.
int IconvChar(iconv_t cd, const std::uint8_t* data, std::size_t size, char32_t& c) {
    for (std::size_t n = 1; n <= size; ++n) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        std::uint8_t out[16] = {};
        char* in = reinterpret_cast<char*>(const_cast<std::uint8_t*>(data));
        char* o = reinterpret_cast<char*>(out);
        std::size_t inLeft = n, outLeft = sizeof out;
        const std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
        if (r == static_cast<std::size_t>(-1) && errno == EILSEQ)
            return -1;
        if (outLeft < sizeof out) {
            c = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
            return static_cast<int>(n - inLeft);
        }
    }
    return 0;
}

} // namespace

// Every pair of bytes of the double-byte encodings decodes as iconv reads it, byte by byte
// from the first: a character and its continuation, or a byte that does not decode and
// the next one read on its own.
TEST(TextDecoder, EveryTwoBytesDecodeAsIconvReadsThem) {
    for (const char* name : {"SHIFT_JIS", "GBK", "BIG5", "EUC-KR", "EUC-JP", "GB18030"}) {
        const auto d = TextDecoder::Open(name);
        ASSERT_NE(d, nullptr) << name;
        const iconv_t cd = iconv_open("UTF-32LE", name);
        ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << name;
        int mismatches = 0;
        for (int l = 0x80; l < 0x100 && mismatches < 5; ++l)
            for (int m = 0; m < 0x100 && mismatches < 5; ++m) {
                const std::uint8_t pair[2] = {static_cast<std::uint8_t>(l), static_cast<std::uint8_t>(m)};
                std::vector<DecodedCell> expected;
                for (std::size_t at = 0; at < 2;) {
                    char32_t c = 0;
                    const int n = IconvChar(cd, pair + at, 2 - at, c);
                    if (n <= 0) {
                        expected.push_back({});
                        ++at;
                        continue;
                    }
                    const bool visible = HasVisibleForm(c);
                    expected.push_back({.Kind = CellKind::Lead,
                                        .Wide = visible && IsWideChar(c),
                                        .Length = static_cast<std::uint8_t>(n),
                                        .Char = visible ? c : 0});
                    for (int k = 1; k < n; ++k)
                        expected.push_back({.Kind = CellKind::Continuation});
                    at += static_cast<std::size_t>(n);
                }
                std::vector<DecodedCell> cells(2);
                d->Decode(pair, 2, 0, 0, 2, cells.data());
                if (cells != expected) {
                    ++mismatches;
                    ADD_FAILURE() << name << " " << std::hex << l << " " << m;
                }
            }
        iconv_close(cd);
    }
}
