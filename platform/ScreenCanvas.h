#pragma once
// The canvas of a window on the screen.

#include "platform/Canvas.h"
#include "platform/ScreenFonts.h"

#include <QColor>

class QPainter;

class ScreenCanvas : public Canvas {
public:
    // Text is the window-text colour and Base the window colour.
    ScreenCanvas(QPainter& painter, const ScreenFonts& fonts, QColor text, QColor base);
    // The colours of Colours::Change; until set, a change draws as normal text.
    void SetChangeColours(QColor text, QColor back);
    void SelectFont(FontHandle font) override;
    void SetColours(Colours colours) override { Current = colours; }
    void TextOut(int x, int y, std::string_view bytes) override;
    void FillRect(int x, int y, int width, int height, Colours colours) override;
    void Line(int x1, int y1, int x2, int y2) override;

private:
    QColor Foreground(Colours c) const;
    QColor Background(Colours c) const;

    QPainter& Painter;
    const ScreenFonts& Fonts;
    const ScreenFont* Font;
    QColor Text, Base;
    QColor ChangeText, ChangeBack;
    Colours Current = Colours::Normal;
};
