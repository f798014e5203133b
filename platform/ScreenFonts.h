#pragma once
// The three screen fonts of a dump, made once for the whole run.

#include "platform/Canvas.h"
#include "platform/CharSet.h"

#include <QFont>
#include <QRawFont>
#include <array>

struct ScreenFont {
    QFont Font;
    QRawFont Raw; // glyph lookup for drawing every character on its grid cell
    TextMetrics Metrics;
    int Ascent = 0;
    const CharSet* Chars = nullptr;
};

class ScreenFonts : public FontSet {
public:
    ScreenFonts();
    TextMetrics Metrics(FontHandle font) const override { return Get(font).Metrics; }
    const ScreenFont& Get(FontHandle font) const { return Fonts[static_cast<int>(font)]; }

private:
    std::array<ScreenFont, 3> Fonts;
};
