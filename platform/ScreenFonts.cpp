/*
 * Builds the fonts a dump is drawn in and measures their character cells. The constructor puts
 * three faces through Make, which lets FixedPitchFont replace a proportional one before it takes
 * the cell size from what came back. Cells then makes the glyphs of a font on first use, from the
 * entry already stored.
 */
#include "platform/ScreenFonts.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace {

// A face for the Courier choice: 12 pixels high, about 7 wide.
constexpr int CourierPixels = 12;
// The terminal face is a little larger, as the classic terminal font was.
constexpr int TerminalPixels = 13;

// The faces the package depends on, then whatever the font configuration calls monospace.
constexpr const char* MonospaceFamilies[] = {"DejaVu Sans Mono", "Liberation Mono", "monospace"};

ScreenFont Make(QFont wanted, const CharSet& chars) {
    QFont font = FixedPitchFont(wanted);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setKerning(false);
    ScreenFont f;
    f.Font = font;
    f.Raw = QRawFont::fromFont(font);
    const QFontMetrics fm(font);
    // With every character as wide as the next, the advance of '0' gives the width of a grid cell.
    f.Metrics.MaxCharWidth = fm.horizontalAdvance(QLatin1Char('0'));
    f.Metrics.Height = fm.height();
    f.Metrics.FirstChar = chars.FirstChar;
    f.Metrics.LastChar = chars.LastChar;
    f.Ascent = fm.ascent();
    // Kept as a pointer: the character set must outlive the font.
    f.Chars = &chars;
    return f;
}

QFont Face(const char* family, int pixels) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

// A wide letter, a narrow one and the dot stand for the whole font; a width of 0 counts as not
// fixed.
bool IsFixedPitch(const QFont& font) {
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(QLatin1Char('W'));
    return width > 0 && fm.horizontalAdvance(QLatin1Char('i')) == width &&
           fm.horizontalAdvance(QLatin1Char('.')) == width;
}

QFont FixedPitchFont(const QFont& wanted) {
    if (IsFixedPitch(wanted))
        return wanted;
    // Qt puts another face in place of a missing family without saying so, hence each candidate is
    // measured too.
    for (const char* family : MonospaceFamilies) {
        QFont font = wanted;
        font.setFamilies({QString::fromLatin1(family)});
        font.setStyleHint(QFont::TypeWriter);
        if (IsFixedPitch(font))
            return font;
    }
    // With no fixed-pitch candidate the caller gets back the font that failed the test above.
    return wanted;
}

QFont FixedPitchFont() {
    return FixedPitchFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

ScreenFonts::ScreenFonts() : ScreenFonts(QFontDatabase::systemFont(QFontDatabase::FixedFont)) {}

ScreenFonts::ScreenFonts(const QFont& desktopFixed) {
    Fonts[static_cast<int>(FontHandle::System)] = Make(desktopFixed, AnsiCharSet());
    Fonts[static_cast<int>(FontHandle::Courier)] =
        Make(Face("Liberation Mono", CourierPixels), AnsiCharSet());
    Fonts[static_cast<int>(FontHandle::Terminal)] =
        Make(Face("DejaVu Sans Mono", TerminalPixels), OemCharSet());
}

CellGlyphs& ScreenFonts::Cells(FontHandle font) const {
    auto& cells = Decoded[static_cast<int>(font)];
    // The glyphs stay until this object goes, so the reference returned remains good between
    // calls.
    if (!cells) {
        const ScreenFont& f = Get(font);
        cells = std::make_unique<CellGlyphs>(f.Raw, f.Font, f.Metrics.MaxCharWidth, f.Metrics.Height,
                                             f.Ascent);
    }
    return *cells;
}
