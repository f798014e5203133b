#pragma once
// The canvas of a printed page: black text of the print font on its grid, and lines.

#include "platform/Canvas.h"
#include "platform/CellGlyphs.h"
#include "print/PrintFont.h"

class QPainter;

class PrinterCanvas : public Canvas {
public:
    PrinterCanvas(QPainter& painter, const PrintFont& font, int dpi);
    // The page has the one print font, whatever the dump window shows.
    void SelectFont(FontHandle) override {}
    void SetColours(Colours) override {}
    void TextOut(int x, int y, std::string_view bytes) override;
    void DrawCells(int x, int y, std::u32string_view cells) override;
    void FillRect(int x, int y, int width, int height, Colours colours) override;
    void Line(int x1, int y1, int x2, int y2) override;

private:
    QPainter& Painter;
    const PrintFont& Font;
    int PenWidth;
    CellGlyphs Decoded;
};
