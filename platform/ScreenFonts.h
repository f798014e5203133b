#pragma once
// The three screen fonts of a dump, made once for the whole run.

#include "platform/Canvas.h"
#include "platform/CellGlyphs.h"
#include "platform/CharSet.h"

#include <QFont>
#include <QRawFont>
#include <array>
#include <memory>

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
    // The glyphs of decoded character columns in the font, found as they are first drawn.
    CellGlyphs& Cells(FontHandle font) const;

private:
    std::array<ScreenFont, 3> Fonts;
    mutable std::array<std::unique_ptr<CellGlyphs>, 3> Decoded;
};
