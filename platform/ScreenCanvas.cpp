/*
 * Draws text, cells, fills and lines on a QPainter, turning colour roles into actual colours
 * through Foreground and Background. The selected font and the current role are state that later
 * calls draw with, though FillRect and the spans bring their own roles. Text is drawn in two
 * layers: the backgrounds are filled first, then DrawGlyphs sets each character on a grid of equal
 * cells.
 */
#include "platform/ScreenCanvas.h"

#include <QGlyphRun>
#include <QPainter>
#include <vector>

// Until SetChangeColours is called, changes look like normal text. Font points at what fonts
// returned, so the fonts must outlive the canvas.
ScreenCanvas::ScreenCanvas(QPainter& painter, const ScreenFonts& fonts, QColor text, QColor base)
    : Painter(painter), Fonts(fonts), Font(&fonts.Get(FontHandle::System)), Text(text), Base(base),
      ChangeText(text), ChangeBack(base), MatchBack(SoftHighlight(text, base)) {}

QColor SoftHighlight(QColor over, QColor base) {
    // A third of the way from the base: enough to see, too little to read as the mark.
    const auto mix = [](int a, int b) {
        // With black (0) over white (255) each channel gives (0 + 510) / 3 = 170, a light grey.
        return (a + 2 * b) / 3;
    };
    return QColor(mix(over.red(), base.red()), mix(over.green(), base.green()),
                  mix(over.blue(), base.blue()));
}

void ScreenCanvas::SetChangeColours(QColor text, QColor back) {
    ChangeText = text;
    ChangeBack = back;
}

// Match has the same foreground as Normal and differs only in its background, which lets
// TextOutSpans draw both in one pass.
QColor ScreenCanvas::Foreground(Colours c) const {
    switch (c) {
    case Colours::Normal:
    case Colours::Match: return Text;
    case Colours::Inverse: return Base;
    case Colours::Change: return ChangeText;
    }
    return Text;
}

QColor ScreenCanvas::Background(Colours c) const {
    switch (c) {
    case Colours::Normal: return Base;
    case Colours::Inverse: return Text;
    case Colours::Change: return ChangeBack;
    case Colours::Match: return MatchBack;
    }
    return Base;
}

void ScreenCanvas::SelectFont(FontHandle font) {
    // Font and Handle must change together: the text methods read Font, DrawCells reads Handle.
    Font = &Fonts.Get(font);
    Handle = font;
}

void ScreenCanvas::DrawCells(int x, int y, std::u32string_view cells) {
    const QColor text = Foreground(Current);
    // The softer colour leans towards the current background, so under Inverse it is one third
    // Base and two thirds Text.
    Fonts.Cells(Handle).Draw(Painter, x, y, cells, text, SoftHighlight(text, Background(Current)));
}

void ScreenCanvas::TextOut(int x, int y, std::string_view bytes) {
    Painter.fillRect(x, y, static_cast<int>(bytes.size()) * Font->Metrics.MaxCharWidth,
                     Font->Metrics.Height, Background(Current));
    DrawGlyphs(x, y, bytes, Foreground(Current));
}

void ScreenCanvas::TextOutSpans(int x, int y, std::string_view bytes,
                                std::span<const CellSpan> spans, int cellWidth) {
    // A single pass of glyphs has a single colour, so one span with another foreground sends the
    // whole call to the base class. Colours are compared, not roles: Change spans stay on the
    // short way while their text colour equals the normal one.
    for (const CellSpan& s : spans)
        if (Foreground(s.Colour) != Foreground(Colours::Normal)) {
            Canvas::TextOutSpans(x, y, bytes, spans, cellWidth);
            return;
        }
    const int cw = Font->Metrics.MaxCharWidth;
    const int ch = Font->Metrics.Height;
    Painter.fillRect(x, y, static_cast<int>(bytes.size()) * cw, ch, Background(Colours::Normal));
    // Laid over the normal background, so cells outside the spans keep that. With cells 8 pixels
    // wide, a span with First 3 and Count 2 fills 16 pixels from x + 24.
    for (const CellSpan& s : spans)
        Painter.fillRect(x + s.First * cw, y, s.Count * cw, ch, Background(s.Colour));
    // Has to follow the fills, which would otherwise cover the glyphs.
    DrawGlyphs(x, y, bytes, Foreground(Colours::Normal));
    // A later TextOut or Line therefore draws in the normal colours, whatever role was current
    // before this call.
    Current = Colours::Normal;
}

void ScreenCanvas::DrawGlyphs(int x, int y, std::string_view bytes, QColor colour) {
    const int cw = Font->Metrics.MaxCharWidth;
    const int ch = Font->Metrics.Height;
    const int n = static_cast<int>(bytes.size());

    // Every glyph is placed on its own cell, so a face whose advance is not a whole
    // number of pixels, or a glyph from another face, never shifts the columns.
    std::vector<QChar> text;
    text.reserve(bytes.size());
    // The cast to an unsigned byte keeps values from 0x80 up from turning negative where char is
    // signed. Each byte gives one character, so one index serves for byte, character and cell.
    for (char b : bytes)
        text.push_back(
            QChar(static_cast<char16_t>(Font->Chars->Glyph(static_cast<std::uint8_t>(b)))));
    QList<quint32> glyphs = Font->Raw.glyphIndexesForString(QString(text.data(), n));
    QList<QPointF> positions;
    positions.reserve(n);
    QList<quint32> present;
    present.reserve(n);
    Painter.setPen(colour);
    // The second bound covers a font that returns fewer glyphs than there are characters.
    for (int i = 0; i < n && i < glyphs.size(); ++i) {
        // A space has no ink, and the caller has already filled its background.
        if (text[i] == QLatin1Char(' '))
            continue;
        if (glyphs[i] == 0) {
            // The face lacks this character: let the font system find one for the cell.
            Painter.setFont(Font->Font);
            Painter.drawText(QRect(x + i * cw, y, cw, ch), Qt::AlignCenter, QString(text[i]));
            continue;
        }
        present.push_back(glyphs[i]);
        // y is the top of the cell, but a glyph run is placed by its baseline, hence the ascent.
        // Cell 3 of a text at x = 10 with cells 8 wide starts at 34.
        positions.push_back(QPointF(x + i * cw, y + Font->Ascent));
    }
    if (present.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(Font->Raw);
    run.setGlyphIndexes(present);
    run.setPositions(positions);
    Painter.drawGlyphRun(QPointF(0, 0), run);
}

void ScreenCanvas::FillRect(int x, int y, int width, int height, Colours colours) {
    // Uses the background of the role passed in, and leaves the current role alone.
    Painter.fillRect(x, y, width, height, Background(colours));
}

void ScreenCanvas::Line(int x1, int y1, int x2, int y2) {
    Painter.setPen(Foreground(Current));
    Painter.drawLine(x1, y1, x2, y2);
}
