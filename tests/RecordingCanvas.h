#pragma once
// A canvas that remembers what was drawn, and fonts of fixed metrics, for tests.

#include "platform/Canvas.h"

#include <string>
#include <vector>

struct DrawnText {
    int X, Y;
    std::string Bytes;
    FontHandle Font;
    Colours Colour;
};

struct DrawnCells {
    int X, Y;
    std::u32string Cells;
    Colours Colour;
};

struct DrawnLine {
    int X1, Y1, X2, Y2;
};

class RecordingCanvas : public Canvas {
public:
    void SelectFont(FontHandle font) override { Font = font; }
    void SetColours(Colours colours) override { Colour = colours; }
    void TextOut(int x, int y, std::string_view bytes) override;
    void DrawCells(int x, int y, std::u32string_view cells) override {
        Decoded.push_back({x, y, std::u32string(cells), Colour});
    }
    void FillRect(int, int, int, int, Colours) override {}
    void Line(int x1, int y1, int x2, int y2) override { Rules.push_back({x1, y1, x2, y2}); }

    std::vector<DrawnText> Texts;
    std::vector<DrawnLine> Rules;
    std::vector<DrawnCells> Decoded;
    // The normal-colour texts, one per drawn line.
    std::vector<std::string> Lines() const;
    // The colours the cell at pixel (x, y) is left in: those of the last text drawn over
    // it, in the 8 x 16 cells of FixedFonts; Normal where nothing was drawn.
    Colours ColourAt(int x, int y) const;

private:
    FontHandle Font = FontHandle::System;
    Colours Colour = Colours::Normal;
};

// Every font is 8 x 16 pixels; the Terminal font covers 0x01-0xFF, the others 0x20-0xFF.
class FixedFonts : public FontSet {
public:
    TextMetrics Metrics(FontHandle font) const override;
};
