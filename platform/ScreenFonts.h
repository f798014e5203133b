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

// Whether every character of the font is as wide as every other, as measured.
bool IsFixedPitch(const QFont& font);
// The font when it is fixed-pitch. A desktop's fixed font may be a proportional face (qt6ct's
// default names one), whose characters would not line up in columns, and a named face may
// be missing; then the first monospace face the program depends on, at the same size.
QFont FixedPitchFont(const QFont& wanted);
// The desktop's fixed font, as FixedPitchFont makes it.
QFont FixedPitchFont();

class ScreenFonts : public FontSet {
public:
    // The system font is the desktop's fixed font, or the one given.
    ScreenFonts();
    explicit ScreenFonts(const QFont& desktopFixed);
    TextMetrics Metrics(FontHandle font) const override { return Get(font).Metrics; }
    const ScreenFont& Get(FontHandle font) const { return Fonts[static_cast<int>(font)]; }
    // The glyphs of decoded character columns in the font, found as they are first drawn.
    CellGlyphs& Cells(FontHandle font) const;

private:
    std::array<ScreenFont, 3> Fonts;
    mutable std::array<std::unique_ptr<CellGlyphs>, 3> Decoded;
};
