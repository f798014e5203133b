#include "core/File.h"
#include "encoding/TextDecoder.h"
#include "platform/CharSet.h"
#include "search/PatternMatcher.h"
#include "tests/RecordingCanvas.h"
#include "tests/TempDir.h"
#include "view/ChangeTracker.h"
#include "view/DumpPaint.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

const std::string Example =
    std::string("The quick brown fox") + "\x0D\x0A" + std::string(1, '\0') + "\x1F\x20\x41\xE9\xFF";

// A window of the given client size in 8 x 16 cells, laid out on the file.
struct Fixture {
    TempDir Dir;
    DumpState W;
    LayoutInput In;
    FixedFonts Fonts;
    ChangeTracker* Changes = nullptr; // set while changes are highlighted
    const TextDecoder* Decoder = nullptr; // the text encoding, if not the font's set

    void Open(const std::string& path, int width, int height, bool fill = false) {
        W = DumpState{};
        W.FileName = path;
        ReadOnlyFile f;
        OpenAndSize(path, f, W.FileSize);
        W.FileReady = true;
        In = {width, height, 17, true, fill};
        MeasureFont(W, Fonts.Metrics(W.ViewFont.Font));
        Layout(W, In);
    }

    PaintResult Paint(RecordingCanvas& canvas) {
        PaintRequest r;
        r.PaintBottom = r.ClientBottom = In.ClientHeight;
        r.Metrics = Fonts.Metrics(W.ViewFont.Font);
        r.Layout = In;
        r.Changes = Changes;
        r.Decoder = Decoder;
        return PaintDump(W, canvas, r);
    }
};

} // namespace

TEST(PaintDump, WorkedExampleDrawsOneTextCallPerLine) {
    Fixture fx;
    // 38 columns (8 bytes per line with 2 offset digits) plus the scroll bar allowance.
    fx.Open(fx.Dir.Write("ex", Example), 38 * 8 + 17, 10 * 16);
    ASSERT_EQ(fx.W.BytesPerLine, 8);
    RecordingCanvas canvas;
    EXPECT_EQ(fx.Paint(canvas), PaintResult::Painted);
    EXPECT_EQ(canvas.Lines(), (std::vector<std::string>{
                                  "00: 54 68 65 20 71 75 69 63   The quic",
                                  "08: 6B 20 62 72 6F 77 6E 20   k brown ",
                                  "10: 66 6F 78 0D 0A 00 1F 20   fox.... ",
                                  "18: 41 E9 FF                  A\xE9\xFF     ",
                              }));
    for (std::size_t i = 0; i < canvas.Texts.size(); ++i) {
        EXPECT_EQ(canvas.Texts[i].X, 0);
        EXPECT_EQ(canvas.Texts[i].Y, static_cast<int>(i) * 16);
    }
}

TEST(PaintDump, HighlightShowsTheBytesOwnGlyph) {
    Fixture fx;
    fx.Open(fx.Dir.Write("ex", Example), 38 * 8 + 17, 10 * 16);
    fx.W.MarkOffset = 0x13; // the 0D of the third line
    fx.W.MarkLength = 2;
    RecordingCanvas canvas;
    fx.Paint(canvas);
    std::vector<DrawnText> inverse;
    for (const auto& t : canvas.Texts)
        if (t.Colour == Colours::Inverse)
            inverse.push_back(t);
    ASSERT_EQ(inverse.size(), 4u);
    EXPECT_EQ(inverse[0].Bytes, "0D ");
    EXPECT_EQ(inverse[0].X, (3 * 3 + 2 + 2) * 8);
    EXPECT_EQ(inverse[0].Y, 2 * 16);
    EXPECT_EQ(inverse[1].Bytes, "\x0D");
    EXPECT_EQ(inverse[1].X, (3 + 3 * 8 + 2 + 4) * 8);
    EXPECT_EQ(inverse[3].Bytes, "\x0A");
    EXPECT_EQ(canvas.Lines()[2], "10: 66 6F 78 0D 0A 00 1F 20   fox.... ");
}

TEST(PaintDump, EmptyFileDrawsNothing) {
    Fixture fx;
    fx.Open(fx.Dir.Write("empty", ""), 640, 480);
    EXPECT_EQ(fx.W.OffsetDigits, 1);
    EXPECT_EQ(fx.W.ScrollMax, 0);
    fx.W.MarkOffset = fx.W.FileSize; // End
    RecordingCanvas canvas;
    EXPECT_EQ(fx.Paint(canvas), PaintResult::Painted);
    EXPECT_TRUE(canvas.Texts.empty());
}

TEST(PaintDump, PartialBottomRowStaysBlank) {
    Fixture fx;
    fx.Open(fx.Dir.Write("big", std::string(4096, 'x')), 640, 5 * 16 + 9);
    RecordingCanvas canvas;
    fx.Paint(canvas);
    EXPECT_EQ(canvas.Texts.size(), 5u);
}

TEST(PaintDump, GrowthAcrossADigitBoundaryWidensTheOffsetColumn) {
    Fixture fx;
    const std::string path = fx.Dir.Write("grow", std::string(65536, 'a'));
    fx.Open(path, 640, 480);
    EXPECT_EQ(fx.W.OffsetDigits, 4);
    WriteAt(path, 65536, "b");
    RecordingCanvas canvas;
    EXPECT_EQ(fx.Paint(canvas), PaintResult::SizeChanged);
    EXPECT_TRUE(canvas.Texts.empty());
    EXPECT_EQ(fx.W.FileSize, 65537);
    EXPECT_EQ(fx.W.OffsetDigits, 5);
    EXPECT_TRUE(fx.W.FileReady);
    EXPECT_EQ(fx.Paint(canvas), PaintResult::Painted);
    EXPECT_EQ(canvas.Texts[0].Bytes.substr(0, 6), "00000:");
}

TEST(PaintDump, ShrinkBelowTheViewMovesViewAndMarkToTheEnd) {
    Fixture fx;
    const std::string path = fx.Dir.Write("shrink", std::string(100000, 'a'));
    fx.Open(path, 640, 480);
    fx.W.TopOffset = 90000;
    ClampTop(fx.W);
    fx.W.TopOffset = fx.W.TopLine * fx.W.BytesPerLine;
    fx.W.MarkOffset = 95000;
    fx.W.MarkLength = 4;
    Truncate(path, 5000);
    RecordingCanvas canvas;
    EXPECT_EQ(fx.Paint(canvas), PaintResult::SizeChanged);
    EXPECT_EQ(fx.W.MarkOffset, 5000);
    EXPECT_EQ(fx.W.MarkLength, 4);
    EXPECT_EQ(fx.W.TopLine, fx.W.TotalLines - fx.W.Rows);
    EXPECT_EQ(fx.W.TopOffset, fx.W.TopLine * fx.W.BytesPerLine);
    EXPECT_EQ(fx.Paint(canvas), PaintResult::Painted);
    for (const auto& t : canvas.Texts)
        EXPECT_EQ(t.Colour, Colours::Normal);
}

TEST(PaintDump, VanishedFileIsReportedOnce) {
    Fixture fx;
    const std::string path = fx.Dir.Write("gone", "abc");
    fx.Open(path, 640, 480);
    std::remove(path.c_str());
    RecordingCanvas canvas;
    EXPECT_EQ(fx.Paint(canvas), PaintResult::CannotAccess);
    EXPECT_FALSE(fx.W.FileReady);
    EXPECT_EQ(fx.Paint(canvas), PaintResult::NotReady);
}

TEST(PaintDump, LastLinesOfAHugeSparseFile) {
    Fixture fx;
    const Long size = Long{6} << 30;
    const std::string path = fx.Dir.Sparse("huge", size);
    WriteAt(path, size - 3, "END");
    fx.Open(path, 640, 480);
    fx.W.TopOffset = size;
    ClampTop(fx.W);
    fx.W.TopOffset = fx.W.TopLine * fx.W.BytesPerLine;
    RecordingCanvas canvas;
    ASSERT_EQ(fx.Paint(canvas), PaintResult::Painted);
    const auto lines = canvas.Lines();
    ASSERT_EQ(static_cast<int>(lines.size()), fx.W.Rows);
    EXPECT_EQ(lines.back().substr(0, 10), "17FFFFFF0:");
    EXPECT_TRUE(lines.back().ends_with("END"));
}

TEST(PaintDump, TooNarrowPaintsNothing) {
    Fixture fx;
    fx.Open(fx.Dir.Write("n", "abc"), 40, 480);
    RecordingCanvas canvas;
    EXPECT_EQ(fx.Paint(canvas), PaintResult::NotReady);
    EXPECT_TRUE(canvas.Texts.empty());
}

namespace {

// A window that highlights changes, on a clock the test moves, 8 bytes a line.
struct Watching : Fixture {
    std::chrono::steady_clock::time_point Now{};
    ChangeTracker Tracker{[this] {
        return WatchTime{Now, 0};
    }};
    std::string Path;

    // Columns for 8 bytes a line with 2 offset digits; one more for each further digit.
    explicit Watching(const std::string& bytes, int columns = 38) {
        Changes = &Tracker;
        Path = Dir.Write("watched", bytes);
        Open(Path, columns * 8 + 17, 10 * 16);
    }
    // A fresh canvas after a paint that draws; a size change is absorbed first.
    RecordingCanvas Repaint() {
        RecordingCanvas canvas;
        if (Paint(canvas) == PaintResult::SizeChanged) {
            EXPECT_EQ(Paint(canvas), PaintResult::Painted);
        }
        return canvas;
    }
    // The colours of byte k of the row's pair, and of its character.
    Colours Pair(const RecordingCanvas& c, int row, int k) const {
        return c.ColourAt((W.OffsetDigits + 2 + 3 * k) * 8, row * 16);
    }
    Colours Char(const RecordingCanvas& c, int row, int k) const {
        return c.ColourAt((W.OffsetDigits + 3 * W.BytesPerLine + 4 + k) * 8, row * 16);
    }
    // The offsets of the view whose pair and character are drawn in the change colours;
    // a cell drawn in them on one side only counts as a fault.
    std::vector<Long> ChangedOffsets(const RecordingCanvas& c) const {
        std::vector<Long> changed;
        for (int row = 0; row < W.Rows; ++row)
            for (int k = 0; k < W.BytesPerLine; ++k) {
                const bool pair = Pair(c, row, k) == Colours::Change;
                EXPECT_EQ(pair, Char(c, row, k) == Colours::Change) << row << " " << k;
                if (pair)
                    changed.push_back((W.TopLine + row) * W.BytesPerLine + k);
            }
        return changed;
    }
    void ScrollTo(Long line) {
        W.TopOffset = line * W.BytesPerLine;
        ClampTop(W);
        W.TopOffset = W.TopLine * W.BytesPerLine;
    }
};

using Offsets = std::vector<Long>;

} // namespace

TEST(PaintChanges, OneChangedByteIsDrawnInTheChangeColoursAndTheRestNormally) {
    Watching fx(Example);
    fx.Repaint();
    WriteAt(fx.Path, 0x13, "Z");
    const RecordingCanvas canvas = fx.Repaint();
    EXPECT_EQ(fx.ChangedOffsets(canvas), Offsets{0x13});
    std::vector<std::string> changed;
    for (const auto& t : canvas.Texts)
        if (t.Colour == Colours::Change)
            changed.push_back(t.Bytes);
    EXPECT_EQ(changed, (std::vector<std::string>{"5A ", "Z"}));
    EXPECT_EQ(canvas.Lines()[2], "10: 66 6F 78 5A 0A 00 1F 20   foxZ... ");
    // A byte changed to what a dot shows keeps showing the dot.
    WriteAt(fx.Path, 0x14, std::string(1, '\x01'));
    EXPECT_EQ(fx.ChangedOffsets(fx.Repaint()), (Offsets{0x13, 0x14}));
}

TEST(PaintChanges, AnAppendedLineIsHighlighted) {
    Watching fx(std::string(24, 'a'));
    fx.Repaint();
    WriteAt(fx.Path, 24, "appended");
    const RecordingCanvas canvas = fx.Repaint();
    EXPECT_EQ(fx.ChangedOffsets(canvas), (Offsets{24, 25, 26, 27, 28, 29, 30, 31}));
    EXPECT_EQ(canvas.Lines()[3], "18: 61 70 70 65 6E 64 65 64   appended");
    // The last line filling up: only the new bytes.
    Watching part(std::string(21, 'a'));
    part.Repaint();
    WriteAt(part.Path, 21, "xyz");
    EXPECT_EQ(part.ChangedOffsets(part.Repaint()), (Offsets{21, 22, 23}));
}

TEST(PaintChanges, TheHighlightGoesAfterTheHoldTime) {
    Watching fx(Example);
    fx.Repaint();
    WriteAt(fx.Path, 3, "!");
    fx.Repaint();
    fx.Now += std::chrono::milliseconds(2999);
    EXPECT_EQ(fx.ChangedOffsets(fx.Repaint()), Offsets{3});
    fx.Now += std::chrono::milliseconds(1);
    const RecordingCanvas canvas = fx.Repaint();
    EXPECT_EQ(fx.ChangedOffsets(canvas), Offsets{});
    for (const auto& t : canvas.Texts)
        EXPECT_EQ(t.Colour, Colours::Normal);
}

TEST(PaintChanges, AScrolledViewComparesNothingNewlyInView) {
    Watching fx(std::string(100 * 8, 'a'), 39);
    ASSERT_EQ(fx.W.BytesPerLine, 8);
    fx.Repaint();
    for (Long at : {Long{0}, Long{8 * 10 + 1}, Long{8 * 40}, Long{8 * 45 + 7}})
        WriteAt(fx.Path, at, "b");
    fx.ScrollTo(40);
    EXPECT_EQ(fx.ChangedOffsets(fx.Repaint()), Offsets{});
    // Back where the first change was: it was not on screen when it was read last.
    fx.ScrollTo(0);
    EXPECT_EQ(fx.ChangedOffsets(fx.Repaint()), Offsets{});
    // One line down: the line that comes into view is new, the others are compared.
    WriteAt(fx.Path, 8 * 5, "c");
    WriteAt(fx.Path, 8 * 10 + 2, "c");
    fx.ScrollTo(1);
    EXPECT_EQ(fx.ChangedOffsets(fx.Repaint()), Offsets{8 * 5});
}

TEST(PaintChanges, AMarkedChangedByteShowsTheMark) {
    Watching fx(Example);
    fx.Repaint();
    WriteAt(fx.Path, 0x10, "FOX");
    fx.W.MarkOffset = 0x11;
    fx.W.MarkLength = 1;
    const RecordingCanvas canvas = fx.Repaint();
    EXPECT_EQ(fx.Pair(canvas, 2, 0), Colours::Change);
    EXPECT_EQ(fx.Pair(canvas, 2, 1), Colours::Inverse);
    EXPECT_EQ(fx.Char(canvas, 2, 1), Colours::Inverse);
    EXPECT_EQ(fx.Pair(canvas, 2, 2), Colours::Change);
    EXPECT_EQ(fx.Pair(canvas, 2, 3), Colours::Normal);
}

TEST(PaintChanges, AnotherFileUnderTheNameComparesNothing) {
    const struct {
        const char* Name;
        bool PaintWhileGone;
        void (*Change)(Watching&);
    } cases[] = {
        {"replaced", false,
         [](Watching& fx) {
             const std::string next = fx.Dir.Write("next", std::string(40, 'b'));
             ASSERT_EQ(std::rename(next.c_str(), fx.Path.c_str()), 0);
         }},
        // The old file stays open meanwhile, so that the new one cannot take its inode.
        {"deleted and written again", false,
         [](Watching& fx) {
             ReadOnlyFile old;
             ASSERT_TRUE(old.Open(fx.Path));
             std::remove(fx.Path.c_str());
             fx.Dir.Write("watched", std::string(40, 'b'));
         }},
        {"deleted, painted, written again", true,
         [](Watching& fx) {
             fx.Dir.Write("watched", std::string(40, 'b'));
         }},
        {"shrunk and written again", false,
         [](Watching& fx) {
             fx.Dir.Write("watched", std::string(30, 'b'));
         }},
    };
    for (const auto& c : cases) {
        Watching fx(std::string(40, 'a'));
        fx.Repaint();
        if (c.PaintWhileGone) {
            std::remove(fx.Path.c_str());
            RecordingCanvas canvas;
            EXPECT_EQ(fx.Paint(canvas), PaintResult::CannotAccess);
        }
        c.Change(fx);
        if (c.PaintWhileGone)
            fx.Open(fx.Path, 38 * 8 + 17, 10 * 16); // as the file is opened again
        EXPECT_EQ(fx.ChangedOffsets(fx.Repaint()), Offsets{}) << c.Name;
        // Then it is watched again.
        WriteAt(fx.Path, 9, "c");
        EXPECT_EQ(fx.ChangedOffsets(fx.Repaint()), Offsets{9}) << c.Name;
    }
}

TEST(PaintChanges, AFileThatWasEmptyHighlightsWhatIsWrittenToIt) {
    Watching fx("");
    fx.Repaint();
    WriteAt(fx.Path, 0, "new");
    EXPECT_EQ(fx.ChangedOffsets(fx.Repaint()), (Offsets{0, 1, 2}));
}

namespace {

// The colour each cell shows once everything is drawn: (column, row) to the last colour
// a text call gave it.
std::map<std::pair<int, int>, Colours> CellColours(const RecordingCanvas& canvas) {
    std::map<std::pair<int, int>, Colours> cells;
    for (const DrawnText& t : canvas.Texts)
        for (std::size_t i = 0; i < t.Bytes.size(); ++i)
            cells[{t.X / 8 + static_cast<int>(i), t.Y / 16}] = t.Colour;
    return cells;
}

// The cells of the byte k of a row, with 8 bytes a line and two offset digits: its pair
// with the space after it, and its character.
std::set<std::pair<int, int>> ByteCells(int row, int k) {
    return {{4 + 3 * k, row}, {5 + 3 * k, row}, {6 + 3 * k, row}, {30 + k, row}};
}

} // namespace

TEST(PaintDump, EveryMatchInViewSoftlyAndTheMarkOnTop) {
    // "fox" at 3 (the mark, as Find leaves it), at 22 across a line break, at 46 across
    // another and at 78 across the bottom edge of ten rows of 8 bytes.
    std::string content(200, '.');
    for (const int at : {3, 22, 46, 78})
        content.replace(static_cast<std::size_t>(at), 3, "fox");
    Fixture fx;
    fx.Open(fx.Dir.Write("foxes", content), 38 * 8 + 17, 10 * 16);
    ASSERT_EQ(fx.W.BytesPerLine, 8);
    ASSERT_EQ(fx.W.Rows, 10);
    fx.W.MarkOffset = 3;
    fx.W.MarkLength = 3;
    const PatternMatcher fox({'F', 'O', 'X'}, false, true);

    const auto paint = [&](const MatchFinder* matches) {
        RecordingCanvas canvas;
        PaintRequest r;
        r.PaintBottom = r.ClientBottom = fx.In.ClientHeight;
        r.Metrics = fx.Fonts.Metrics(fx.W.ViewFont.Font);
        r.Layout = fx.In;
        r.Matches = matches;
        EXPECT_EQ(PaintDump(fx.W, canvas, r), PaintResult::Painted);
        return CellColours(canvas);
    };
    const auto cellsOf = [](std::initializer_list<std::pair<int, int>> bytes) {
        std::set<std::pair<int, int>> cells;
        for (const auto& [row, k] : bytes)
            cells.merge(ByteCells(row, k));
        return cells;
    };
    const auto inColour = [](const std::map<std::pair<int, int>, Colours>& cells, Colours c) {
        std::set<std::pair<int, int>> out;
        for (const auto& [cell, colour] : cells)
            if (colour == c)
                out.insert(cell);
        return out;
    };

    auto cells = paint(&fox);
    EXPECT_EQ(inColour(cells, Colours::Match),
              cellsOf({{2, 6}, {2, 7}, {3, 0}, {5, 6}, {5, 7}, {6, 0}, {9, 6}, {9, 7}}));
    EXPECT_EQ(inColour(cells, Colours::Inverse), cellsOf({{0, 3}, {0, 4}, {0, 5}}));
    EXPECT_EQ(cells.at({4 + 3 * 6, 9}), Colours::Match);

    // Scrolled by three lines, the match at 22 crosses the top edge.
    fx.W.TopLine = 3;
    fx.W.TopOffset = 24;
    cells = paint(&fox);
    EXPECT_EQ(inColour(cells, Colours::Match),
              cellsOf({{0, 0}, {2, 6}, {2, 7}, {3, 0}, {6, 6}, {6, 7}, {7, 0}}));

    // Without a pattern nothing is drawn softly.
    EXPECT_TRUE(inColour(paint(nullptr), Colours::Match).empty());
}

namespace {

// Decoded cells as text: a tie as "~" and a covered cell as "=".
std::string CellsText(std::u32string_view cells) {
    std::string s;
    for (char32_t c : cells) {
        if (c == CellTie)
            s += '~';
        else if (c == CellCovered)
            s += '=';
        else
            AppendUtf8(s, c);
    }
    return s;
}

} // namespace

TEST(PaintDump, DecodedCharactersTakeTheirLeadCellsAndKeepTheGrid) {
    const struct {
        const char* Encoding;
        std::string Data;
        std::vector<std::string> Columns; // the decoded cells of each line, in normal colours
    } cases[] = {
        // A wide character cut by the line end shows in its lead cell alone; the next line
        // starts with its continuation cells.
        {"UTF-8",
         "ab\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80z\x01",
         {"ab\xC3\xA9~\xE6\x97\xA5=~\xE6\x9C\xAC", "~~\xF0\x9F\x98\x80=~~z."}},
        {"UTF-16LE", std::string("H\0i\0\xE5\x65\x3D\xD8\x00\xDE\x00\xD8", 12),
         {"H~i~\xE6\x97\xA5=\xF0\x9F\x98\x80=", "~~.."}},
    };
    for (const auto& c : cases) {
        Fixture fx;
        const auto decoder = TextDecoder::Open(c.Encoding);
        fx.Decoder = decoder.get();
        fx.Open(fx.Dir.Write("text", c.Data), 38 * 8 + 17, 10 * 16);
        ASSERT_EQ(fx.W.BytesPerLine, 8);
        const int chars = fx.W.OffsetDigits + 3 * 8 + 4;
        RecordingCanvas canvas;
        ASSERT_EQ(fx.Paint(canvas), PaintResult::Painted);
        std::vector<std::string> columns;
        for (const DrawnCells& d : canvas.Decoded) {
            EXPECT_EQ(d.X, chars * 8);
            columns.push_back(CellsText(d.Cells));
        }
        EXPECT_EQ(columns, c.Columns) << c.Encoding;
        // The byte lines keep their width, with blank cells under the characters.
        for (const std::string& line : canvas.Lines()) {
            EXPECT_EQ(static_cast<int>(line.size()), fx.W.LineChars);
            EXPECT_EQ(line.substr(static_cast<std::size_t>(chars)), std::string(8, ' '));
        }
    }
}

TEST(PaintDump, TheMarkOverDecodedCharactersFollowsTheirCells) {
    const struct {
        Long Offset, Length;
        int Column;        // of the first marked character cell
        const char* Cells; // what the mark draws there
    } cases[] = {
        {4, 3, 4, "\xE6\x97\xA5=~"}, // the whole wide character
        {5, 1, 5, "~"},              // its covered cell alone is a tie
        {4, 1, 4, "\xE6\x97\xA5"},     // its lead alone, narrowed to one cell by the canvas
        {2, 2, 2, "\xC3\xA9~"},
    };
    for (const auto& c : cases) {
        Fixture fx;
        const auto decoder = TextDecoder::Open("UTF-8");
        fx.Decoder = decoder.get();
        fx.Open(fx.Dir.Write("text", "ab\xC3\xA9\xE6\x97\xA5z"), 38 * 8 + 17, 10 * 16);
        const int chars = fx.W.OffsetDigits + 3 * 8 + 4;
        fx.W.MarkOffset = c.Offset;
        fx.W.MarkLength = c.Length;
        RecordingCanvas canvas;
        fx.Paint(canvas);
        std::vector<std::string> marked;
        for (const DrawnCells& d : canvas.Decoded)
            if (d.Colour == Colours::Inverse) {
                EXPECT_EQ(d.X, (chars + c.Column) * 8);
                marked.push_back(CellsText(d.Cells));
            }
        EXPECT_EQ(marked, std::vector<std::string>{c.Cells}) << c.Offset;
        // Under the characters the mark fills its cells in inverse.
        for (int k = 0; k < c.Length; ++k)
            EXPECT_EQ(canvas.ColourAt((chars + c.Column + k) * 8, 0), Colours::Inverse);
        EXPECT_EQ(canvas.ColourAt((chars + c.Column + static_cast<int>(c.Length)) * 8, 0),
                  Colours::Normal);
    }
}
