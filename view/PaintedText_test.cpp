#include "core/DumpState.h"
#include "tests/RecordingCanvas.h"
#include "tests/TempDir.h"
#include "view/DumpLayout.h"
#include "view/DumpPaint.h"
#include "view/PaintedText.h"

#include <gtest/gtest.h>

TEST(PaintedText, KeepsTextsOnTheirCellsLineByLine) {
    const FixedFonts fonts; // 8 x 16 cells
    PaintedText text(fonts);
    text.TextOut(0, 16, "second");
    text.TextOut(0, 0, "first line");
    text.TextOut(8 * 6, 0, "LINE"); // over the cells it falls on
    text.SetColours(Colours::Inverse);
    text.TextOut(8 * 2, 16, "co");
    text.TextOut(8 * 4, 16, "nd");
    text.TextOut(8 * 9 + 3, 16, "x"); // within cell 9
    EXPECT_EQ(text.Lines(), (std::vector<std::string>{"first LINE", "second   x"}));
    EXPECT_EQ(text.Inverse(), (std::vector<InverseRun>{{1, 2, 4}, {1, 9, 1}}));
}

// The paint of a known file, taken as text: every line as drawn, and the mark where the
// highlight drew it, its character cell with the byte's own glyph.
TEST(PaintedText, APaintOfTheDumpGivesItsLinesAndTheMark) {
    TempDir dir;
    const std::string bytes = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123\x01\x02"
                              "456789ab";
    DumpState w;
    w.FileName = dir.Write("known", bytes);
    w.FileSize = static_cast<Long>(bytes.size());
    w.FileReady = true;
    const FixedFonts fonts;
    MeasureFont(w, fonts.Metrics(w.ViewFont.Font));
    LayoutInput in;
    in.ClientWidth = 800;
    in.ClientHeight = 400;
    Layout(w, in);
    ASSERT_EQ(w.BytesPerLine, 16);
    w.MarkOffset = 17;
    w.MarkLength = 2;
    PaintedText text(fonts);
    PaintRequest request;
    request.PaintBottom = request.ClientBottom = 400;
    request.Metrics = fonts.Metrics(w.ViewFont.Font);
    request.Layout = in;
    ASSERT_EQ(PaintDump(w, text, request), PaintResult::Painted);
    EXPECT_EQ(text.Lines(),
              (std::vector<std::string>{
                  " 0: 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50   ABCDEFGHIJKLMNOP",
                  "16: 51 52 53 54 55 56 57 58 59 5A 30 31 32 33 01 02   QRSTUVWXYZ0123..",
                  "32: 34 35 36 37 38 39 61 62                           456789ab        ",
              }));
    // Each pair is drawn with the space after it; runs of cells next to each other join.
    EXPECT_EQ(text.Inverse(), (std::vector<InverseRun>{{1, 7, 6}, {1, 55, 2}}));
}
