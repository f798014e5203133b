/*
 * Draws a printed page through a QPainter in black on white, ignoring the colours callers pass.
 * Bytes go out as glyph indexes looked up in the print font, while decoded cells are handed to
 * CellGlyphs. The painter and font are held by reference, so both must outlive the canvas.
 */
#include "print/PrinterCanvas.h"

#include <QGlyphRun>
#include <QPainter>
#include <algorithm>

namespace {

// The font the print face's missing characters fall back from.
QFont FallbackFont(const QRawFont& raw) {
    QFont font(raw.familyName());
    // QFont accepts only pixel sizes above zero, hence the floor of 1.
    font.setPixelSize(std::max(1, qRound(raw.pixelSize())));
    return font;
}

} // namespace

// The pen thickens with resolution: 600 dpi gives 2 pixels, while 150 divides to 0 and is raised
// to 1.
PrinterCanvas::PrinterCanvas(QPainter& painter, const PrintFont& font, int dpi)
    : Painter(painter), Font(font), PenWidth(std::max(1, dpi / 300)),
      Decoded(font.Raw, FallbackFont(font.Raw), font.Metrics.MaxCharWidth, font.Metrics.Height, font.Baseline) {}

void PrinterCanvas::DrawCells(int x, int y, std::u32string_view cells) {
    Decoded.Draw(Painter, x, y, cells, Qt::black, Qt::gray);
}

void PrinterCanvas::TextOut(int x, int y, std::string_view bytes) {
    const int cw = Font.Metrics.MaxCharWidth;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(static_cast<qsizetype>(bytes.size()));
    positions.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        if (b == ' ')
            continue;
        const quint32 glyph = Font.Glyphs[b];
        if (glyph == 0)
            continue;
        glyphs.push_back(glyph);
        // The column comes from the byte's index, not from the glyphs kept, so skipped blanks and
        // missing glyphs still hold their place: with cells 10 wide, byte 3 lands at x + 30.
        positions.push_back(QPointF(x + static_cast<int>(i) * cw, y + Font.Baseline));
    }
    if (glyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(Font.Raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    Painter.setPen(Qt::black);
    Painter.drawGlyphRun(QPointF(0, 0), run);
}

void PrinterCanvas::FillRect(int x, int y, int width, int height, Colours) {
    Painter.fillRect(x, y, width, height, Qt::white);
}

void PrinterCanvas::Line(int x1, int y1, int x2, int y2) {
    Painter.setPen(QPen(Qt::black, PenWidth));
    Painter.drawLine(x1, y1, x2, y2);
}
