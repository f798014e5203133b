#include "print/PrintFont.h"

#include "print/PrintSeams.h"

#include <QFont>
#include <QFontDatabase>
#include <algorithm>

namespace {

constexpr const char* AnsiFace = "Liberation Mono";
constexpr const char* OemFace = "DejaVu Sans Mono";

QRawFont RawFace(const char* family, int cellWidth, int cellHeight) {
    QFont font{QString::fromLatin1(family)};
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setKerning(false);
    // A Courier-style face is 0.6 em wide: at one em per line, ten characters and six
    // lines to the inch fill the grid. A wider face is made smaller to fit its cell.
    font.setPixelSize(cellHeight);
    QRawFont raw = QRawFont::fromFont(font);
    const qreal advance = raw.averageCharWidth();
    if (advance > cellWidth && advance > 0)
        raw.setPixelSize(cellHeight * cellWidth / advance);
    return raw;
}

// Every character of the set is drawn from this face, on a grid of one width.
bool CoversFixedPitch(const QRawFont& raw, const CharSet& set, const char* family) {
    if (!raw.isValid() || !raw.familyName().startsWith(QString::fromLatin1(family)))
        return false;
    if (!QFontDatabase::isFixedPitch(raw.familyName()))
        return false;
    for (int b = set.FirstChar; b <= set.LastChar; ++b) {
        const char32_t c = set.ToUnicode[static_cast<std::size_t>(b)];
        if (c != 0 && !raw.supportsCharacter(c))
            return false;
    }
    return true;
}

} // namespace

PrintFont MakePrintFont(bool oem, int dpiX, int dpiY) {
    PrintFont f;
    const int cellWidth = std::max(1, dpiX / 10);
    const int cellHeight = std::max(1, dpiY / 6);
    const CharSet& set = oem ? OemCharSet() : AnsiCharSet();
    const char* family = oem ? OemFace : AnsiFace;
    f.Raw = RawFace(family, cellWidth, cellHeight);
    if (oem && !(PrintSeams().OemFontAvailable ? PrintSeams().OemFontAvailable()
                                               : CoversFixedPitch(f.Raw, set, family)))
        return {};
    f.Chars = &set;
    f.Metrics = {cellWidth, cellHeight, set.FirstChar, set.LastChar};
    for (int b = 0; b < 256; ++b) {
        const char32_t c = set.Glyph(static_cast<std::uint8_t>(b));
        const QList<quint32> g = f.Raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
        f.Glyphs[static_cast<std::size_t>(b)] = g.isEmpty() ? 0 : g[0];
    }
    const qreal height = f.Raw.ascent() + f.Raw.descent();
    f.Baseline = static_cast<int>((cellHeight - height) / 2 + f.Raw.ascent());
    return f;
}
