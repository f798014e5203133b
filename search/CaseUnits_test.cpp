// Find in a text encoding, with and without match case, against a brute-force reference:
// every case variant of the pattern's text encoded on its own and compared at every offset.
#include "search/CaseUnits.h"

#include "encoding/CharWidth.h"
#include "encoding/TextDecoder.h"
#include "search/PatternMatcher.h"
#include "search/SearchEngine.h"
#include "tests/RecordingProgress.h"
#include "tests/TempDir.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {

using Bytes = std::vector<std::uint8_t>;

bool Unicode(EncodingFamily f) {
    return f != EncodingFamily::SingleByte && f != EncodingFamily::MultiByte &&
           f != EncodingFamily::Stateful;
}

std::string Encoded(const TextDecoder& d, std::u32string_view text) {
    std::string bytes;
    char32_t bad = 0;
    EXPECT_TRUE(d.Encode(text, bytes, bad)) << static_cast<unsigned>(bad);
    return bytes;
}

// The texts the pattern stands for without match case, by the rules of the encoding.
std::set<std::string> Variants(const TextDecoder& d, std::u32string_view text, bool matchCase) {
    std::vector<std::u32string> texts{std::u32string()};
    for (char32_t c : text) {
        std::vector<std::u32string> next;
        const char32_t other = OtherCase(c);
        const bool ascii = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        std::string otherBytes;
        char32_t bad = 0;
        const bool allowed = !matchCase && other != c &&
                             (d.Family() == EncodingFamily::SingleByte || Unicode(d.Family()) || ascii) &&
                             d.Encode(std::u32string(1, other), otherBytes, bad) &&
                             otherBytes.size() == Encoded(d, std::u32string(1, c)).size();
        for (const std::u32string& t : texts) {
            next.push_back(t + c);
            if (allowed)
                next.push_back(t + other);
        }
        texts = std::move(next);
    }
    std::set<std::string> variants;
    for (const std::u32string& t : texts)
        variants.insert(Encoded(d, t));
    return variants;
}

std::vector<Long> Reference(const std::string& file, const std::set<std::string>& variants) {
    std::vector<Long> at;
    for (std::size_t p = 0; p < file.size(); ++p)
        for (const std::string& v : variants)
            if (file.compare(p, v.size(), v) == 0) {
                at.push_back(static_cast<Long>(p));
                break;
            }
    return at;
}

std::vector<Long> Searched(const std::string& path, Long size, const SearchRequest& first) {
    DumpState w;
    w.FileName = path;
    w.FileSize = size;
    SearchRequest request = first;
    std::vector<Long> marks;
    const bool forward = request.From == SearchFrom::Beginning;
    SilentProgress progress;
    while (SearchFile(w, request, progress).Outcome == SearchOutcome::Found) {
        marks.push_back(w.MarkOffset);
        request.From = forward ? SearchFrom::CurrentForward : SearchFrom::CurrentBackward;
    }
    if (!forward)
        std::reverse(marks.begin(), marks.end());
    return marks;
}

} // namespace

TEST(FindInEncoding, MatchesEveryCaseVariantTheEncodingAllowsAndNothingElse) {
    const struct {
        const char* Encoding;
        std::u32string Pattern;
        std::u32string Pool; // what the file is made of, besides the pattern's own letters
    } cases[] = {
        {"UTF-8", U"Grüße", U"gGrRüÜßeE ẞxр"},
        {"UTF-8", U"Ωmέγα", U"ωΩmMέΈγΓαΑ é"},
        {"UTF-8", U"こんにちは", U"こんにちはコ日 a"},
        {"UTF-16LE", U"こんにちは", U"こんにちはコ日 aA"},
        {"UTF-16LE", U"Страна", U"сСтТрРаАнН Aa"},
        {"UTF-16BE", U"Grüße", U"gGrRüÜßeE 日"},
        {"SHIFT_JIS", U"日本Go", U"日本gGoO表ｱ "},
        {"SHIFT_JIS", U"ソフトA", U"ソフトaA表能 "},
        {"ISO-8859-5", U"Жук", U"жЖуУкК a"},
    };
    std::mt19937 random(31);
    TempDir dir;
    for (const auto& c : cases) {
        const auto d = TextDecoder::Open(c.Encoding);
        ASSERT_NE(d, nullptr);
        // Random text from the pool with the pattern in every case now and then, across
        // several search blocks.
        std::u32string text;
        std::u32string pool = c.Pool + c.Pattern;
        while (text.size() < 40000) {
            if (random() % 50 == 0) {
                for (char32_t ch : c.Pattern)
                    text += random() % 2 ? OtherCase(ch) : ch;
            } else {
                text += pool[random() % pool.size()];
            }
        }
        std::string file;
        for (char32_t ch : text)
            file += Encoded(*d, std::u32string(1, ch));
        const std::string path = dir.Write("text", file);
        const std::string p = Encoded(*d, c.Pattern);
        const Bytes pattern(p.begin(), p.end());
        for (const bool matchCase : {true, false}) {
            const std::vector<Long> expected = Reference(file, Variants(*d, c.Pattern, matchCase));
            ASSERT_FALSE(expected.empty()) << c.Encoding;
            for (const SearchFrom from : {SearchFrom::Beginning, SearchFrom::End}) {
                SearchRequest request{pattern, matchCase, from, d.get()};
                EXPECT_EQ(Searched(path, static_cast<Long>(file.size()), request), expected)
                    << c.Encoding << " match case " << matchCase << " from " << static_cast<int>(from);
            }
            // Every match in view, as Highlight All Matches finds them.
            const PatternMatcher matcher(pattern, matchCase, true, d.get());
            const int n = std::min<int>(4000, static_cast<int>(file.size()));
            std::vector<int> out(static_cast<std::size_t>(n));
            const int found =
                matcher.FindAll(reinterpret_cast<const std::uint8_t*>(file.data()), n, out.data());
            std::vector<Long> inView(out.begin(), out.begin() + found);
            std::vector<Long> wanted;
            for (Long at : expected)
                if (at + static_cast<Long>(p.size()) <= n)
                    wanted.push_back(at);
            EXPECT_EQ(inView, wanted) << c.Encoding << " match case " << matchCase;
        }
    }
}

TEST(FindInEncoding, TheFontsFoldingDoesNotApplyInAnEncoding) {
    // Without match case, "É" (C3 89) is not "é" (C3 A9) through the ANSI set's folding of
    // single bytes: in UTF-8 both fold as the one character they are.
    const auto d = TextDecoder::Open("UTF-8");
    const CaseUnits units(*d, {0xC3, 0x89});
    const std::uint8_t lower[] = {0xC3, 0xA9}, other[] = {0xC3, 0xA8};
    EXPECT_TRUE(units.Matches(lower));
    EXPECT_FALSE(units.Matches(other));
    // Shift_JIS folds A to Z only, and not in the trail byte of a character.
    const auto sjis = TextDecoder::Open("SHIFT_JIS");
    const CaseUnits trail(*sjis, {0x83, 0x41}); // katakana A, whose second byte is "A"
    EXPECT_FALSE(trail.AnyCase());
}
