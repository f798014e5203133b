#include "search/PatternMatcher.h"
#include "view/VisibleMatches.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The spans of each line of 8 bytes (two offset digits) for the matches of pattern in
// text, read from offset 0, of which first .. end - 1 are painted; as "k1-k2" byte ranges.
std::vector<std::string> Lines(const std::string& text, const std::string& pattern, Long first,
                               Long end) {
    const PatternMatcher finder(std::vector<std::uint8_t>(pattern.begin(), pattern.end()), true,
                                true);
    VisibleMatches matches(finder, reinterpret_cast<const std::uint8_t*>(text.data()),
                           text.size(), 0, first, end);
    LineFormat format;
    format.BytesPerLine = 8;
    format.OffsetDigits = 2;
    std::vector<std::string> lines;
    std::vector<CellSpan> spans(16);
    for (Long at = first; at < end; at += 8) {
        const int n = matches.LineSpans(format, at, static_cast<int>(std::min<Long>(8, end - at)),
                                        spans.data());
        std::string line;
        for (int i = 0; i < n; i += 2) {
            // Each run gives its pairs and then its characters, which must agree.
            const CellSpan& hex = spans[static_cast<std::size_t>(i)];
            const CellSpan& chars = spans[static_cast<std::size_t>(i) + 1];
            const int k1 = (hex.First - format.HexColumn(0)) / 3;
            EXPECT_EQ(chars.First, format.CharColumn(k1));
            EXPECT_EQ(hex.Count, 3 * chars.Count);
            EXPECT_EQ(hex.Colour, Colours::Match);
            // Appended piece by piece: a literal before a temporary string made g++ 12
            // warn of an overlapping copy (-Wrestrict) at -O2.
            if (!line.empty())
                line += ' ';
            line += std::to_string(k1);
            line += '-';
            line += std::to_string(k1 + chars.Count - 1);
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(VisibleMatches, RunsOfMatchesLineByLine) {
    using L = std::vector<std::string>;
    // In the case across a line, the match covers bytes 6 to 8: the first line shows 6-7 and the
    // rest is byte 0 of the next. With only 8 to 15 painted, the same match is cut to that one
    // byte.
    const struct {
        const char* what;
        std::string text, pattern;
        Long first, end;
        L lines;
    } cases[] = {
        {"apart", "ab....ab........", "ab", 0, 16, L{"0-1 6-7", ""}},
        {"overlapping ones make one run", "xaaaax..........", "aa", 0, 16, L{"1-4", ""}},
        {"touching ones too", "abab............", "ab", 0, 16, L{"0-3", ""}},
        {"across a line", "......abc.......", "abc", 0, 16, L{"6-7", "0-0"}},
        {"across the top edge", "......abc.......", "abc", 8, 16, L{"0-0"}},
        {"across the bottom edge", "......abc.......", "abc", 0, 8, L{"6-7"}},
        {"none", "................", "abc", 0, 16, L{"", ""}},
        {"a short last line", "........ab", "ab", 0, 10, L{"", "0-1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(c.text, c.pattern, c.first, c.end), c.lines) << c.what;
}
