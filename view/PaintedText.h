#pragma once
// The text a paint draws, as lines of character cells: a canvas that keeps the bytes of
// every text call on the cell grid of its font, top to bottom, and which cells were drawn
// in inverse. What a screen reader is given is what the window shows, from the same
// paint, not from a second formatting of the file.

#include "platform/Canvas.h"

#include <map>
#include <string>
#include <vector>

// Cells drawn in inverse, along one line.
struct InverseRun {
    int Line = 0;
    int Column = 0;
    int Length = 0;

    bool operator==(const InverseRun&) const = default;
};

class PaintedText : public Canvas {
public:
    explicit PaintedText(const FontSet& fonts) : Fonts(fonts) {}

    void SelectFont(FontHandle font) override { Font = font; }
    void SetColours(Colours colours) override { Current = colours; }
    // A text starts at the cell x falls in; every distinct y is a line of its own.
    void TextOut(int x, int y, std::string_view bytes) override;
    // Decoded characters take the place of the bytes of their cells.
    void DrawCells(int x, int y, std::u32string_view cells) override;
    void FillRect(int, int, int, int, Colours) override {}
    void Line(int, int, int, int) override {}

    // The lines drawn, top to bottom, each from its first cell; cells never drawn left of
    // a text are blanks.
    std::vector<std::string> Lines() const;
    // The decoded characters of the lines, cell for cell as Lines(): 0 where a cell shows
    // its byte.
    std::vector<std::u32string> DecodedLines() const;
    // The inverse cells, line by line and left to right, in runs.
    std::vector<InverseRun> Inverse() const;
    // Where each line was drawn (y, in pixels), and the font of the last text.
    std::vector<int> Tops() const;
    FontHandle LastFont() const { return Font; }

private:
    struct Row {
        std::string Bytes;
        std::vector<bool> Inverse;
        std::u32string Decoded;
    };
    Row& RowAt(int y, std::size_t column, std::size_t count);

    const FontSet& Fonts;
    FontHandle Font = FontHandle::System;
    Colours Current = Colours::Normal;
    std::map<int, Row> Rows; // by y
};
