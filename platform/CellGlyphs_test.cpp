#include "platform/CellGlyphs.h"

#include "platform/Canvas.h"
#include "platform/ScreenFonts.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <string>

namespace {

const QColor Tie(0x80, 0x80, 0xFF);

struct Drawn {
    QImage Image;
    int CellWidth = 0, CellHeight = 0;

    // The cells holding a pixel of the colour: text (dark) or the tie colour.
    std::string CellsWith(QColor colour) const {
        std::string cells(static_cast<std::size_t>(Image.width() / CellWidth), '-');
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x) {
                const QColor at = Image.pixelColor(x, y);
                if (colour == Tie ? at == Tie : at != Tie && qGray(at.rgb()) < 128)
                    cells[static_cast<std::size_t>(x / CellWidth)] = '#';
            }
        return cells;
    }
};

Drawn Draw(std::u32string_view cells) {
    const ScreenFonts fonts;
    const ScreenFont& f = fonts.Get(FontHandle::System);
    Drawn d;
    d.CellWidth = f.Metrics.MaxCharWidth;
    d.CellHeight = f.Metrics.Height;
    d.Image = QImage(d.CellWidth * static_cast<int>(cells.size()), d.CellHeight, QImage::Format_RGB32);
    d.Image.fill(Qt::white);
    CellGlyphs glyphs(f.Raw, f.Font, d.CellWidth, d.CellHeight, f.Ascent);
    QPainter painter(&d.Image);
    glyphs.Draw(painter, 0, 0, cells, Qt::black, Tie);
    return d;
}

} // namespace

// Each continuation cell shows its tie inside itself, all of them drawn in one call, and
// the characters stay in their own cells: a wide one over its lead cell and the one it
// covers.
TEST(CellGlyphs, TiesAndCharactersStayInTheirCells) {
    const struct {
        std::u32string Cells;
        const char* Ink;  // cells with text pixels
        const char* Ties; // cells with tie pixels
    } cases[] = {
        {{U'A', CellTie, U'B', CellTie, CellTie, U' '}, "#-#---", "-#-##-"},
        // A covered cell with no character before it is a tie too.
        {{CellCovered, U'x', CellTie}, "-#-", "#-#"},
        {{U'\u65E5', CellCovered, CellTie, U'z'}, "##-#", "--#-"},
    };
    for (const auto& c : cases) {
        const Drawn d = Draw(c.Cells);
        EXPECT_EQ(d.CellsWith(Tie), c.Ties);
        EXPECT_EQ(d.CellsWith(Qt::black), c.Ink);
    }
}
