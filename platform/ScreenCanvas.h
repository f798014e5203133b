#pragma once
// The canvas of a window on the screen.

#include "platform/Canvas.h"
#include "platform/ScreenFonts.h"

#include <QColor>

class QPainter;

// A colour a third of the way from base towards over: the soft highlight of the matches.
QColor SoftHighlight(QColor over, QColor base);

class ScreenCanvas : public Canvas {
public:
    // Text is the window-text colour and Base the window colour.
    ScreenCanvas(QPainter& painter, const ScreenFonts& fonts, QColor text, QColor base);
    // The colours of Colours::Change; until set, a change draws as normal text.
    void SetChangeColours(QColor text, QColor back);
    void SelectFont(FontHandle font) override;
    void SetColours(Colours colours) override { Current = colours; }
    void TextOut(int x, int y, std::string_view bytes) override;
    // Spans whose text keeps the normal colour cost only their fill: the glyphs of the
    // whole text are drawn in one run.
    void TextOutSpans(int x, int y, std::string_view bytes, std::span<const CellSpan> spans,
                      int cellWidth) override;
    void DrawCells(int x, int y, std::u32string_view cells) override;
    void FillRect(int x, int y, int width, int height, Colours colours) override;
    void Line(int x1, int y1, int x2, int y2) override;
    // The background of Colours::Match; until it is set, a light mix of text on base.
    void SetMatchColour(QColor background) { MatchBack = background; }

private:
    void DrawGlyphs(int x, int y, std::string_view bytes, QColor colour);
    QColor Foreground(Colours c) const;
    QColor Background(Colours c) const;

    QPainter& Painter;
    const ScreenFonts& Fonts;
    const ScreenFont* Font;
    FontHandle Handle = FontHandle::System;
    QColor Text, Base;
    QColor ChangeText, ChangeBack;
    QColor MatchBack;
    Colours Current = Colours::Normal;
};
