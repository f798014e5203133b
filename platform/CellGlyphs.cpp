/*
 * Turns a row of decoded characters into glyph runs on a fixed grid, using as few painter calls as
 * it can. Draw walks the cells, asks Find for each character's glyph and sorts the results into
 * one batch per face, with tie marks gathered apart. Find remembers its answers in Known and may
 * append to Faces as it goes, so the batches, which are indexed like Faces, can have to grow in
 * the middle of a call. Only a fallback glyph wider than its room is painted on its own, under a
 * scaled transform.
 */
#include "platform/CellGlyphs.h"

#include "platform/Canvas.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

CellGlyphs::CellGlyphs(const QRawFont& face, const QFont& font, int cellWidth, int cellHeight,
                       int ascent)
    : Font(font), CellWidth(std::max(cellWidth, 1)), CellHeight(cellHeight), Ascent(ascent) {
    // Index 0 stays the cells' own face: Find tries it first and Draw tests for it.
    Faces.push_back(face);
    // The tie: the lower half of an ellipse a quarter of the cell high, a pixel in from
    // either side, so it never reaches a neighbour. As a few straight pieces it is drawn
    // with the other ties of the call at once.
    const qreal w = std::max(CellWidth - 2, 2);
    // Whole-number division: a cell 8 wide and 16 high gives w = 6, h = 4 and a centre at (4, 8),
    // so the arc's four pieces run from x = 1 to 7 and dip to y = 10.
    const qreal h = CellHeight / 4;
    const QPointF centre(1 + w / 2, CellHeight * 5 / 8 - h + h / 2);
    const int pieces = std::clamp(CellWidth / 2, 3, 16);
    QPointF last(centre.x() - w / 2, centre.y());
    for (int k = 1; k <= pieces; ++k) {
        const qreal angle = M_PI * k / pieces;
        const QPointF next(centre.x() - w / 2 * std::cos(angle), centre.y() + h / 2 * std::sin(angle));
        Tie.push_back(QLineF(last, next));
        last = next;
    }
}

// A character that no face can draw is stored too, with Face -1, so the fallback search is not
// repeated for it.
const CellGlyphs::Glyph& CellGlyphs::Find(char32_t c) {
    const auto known = Known.find(c);
    if (known != Known.end())
        return known->second;
    Glyph g;
    const QString text = QString::fromUcs4(&c, 1);
    const QList<quint32> own = Faces.front().glyphIndexesForString(text);
    // Index 0 is a font's missing-glyph entry, so it counts as not found.
    if (own.size() == 1 && own.front() != 0) {
        g = {0, own.front(), Faces.front().advancesForGlyphIndexes(own).value(0).x()};
    } else {
        // The face the font system picks for the character, as it would for any text.
        QTextLayout layout(text, Font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QList<quint32> indexes = run.glyphIndexes();
            if (indexes.isEmpty() || indexes.front() == 0)
                continue;
            const QRawFont face = run.rawFont();
            // Faces only grows at its end, which keeps the indexes in stored glyphs valid.
            auto at = std::find(Faces.begin(), Faces.end(), face);
            if (at == Faces.end())
                at = Faces.insert(Faces.end(), face);
            g = {static_cast<int>(at - Faces.begin()), indexes.front(),
                 face.advancesForGlyphIndexes(QList<quint32>{indexes.front()}).value(0).x()};
            break;
        }
    }
    return Known.emplace(c, g).first->second;
}

void CellGlyphs::Draw(QPainter& painter, int x, int y, std::u32string_view cells, QColor text,
                      QColor tie) {
    const int n = static_cast<int>(cells.size());
    std::vector<QList<quint32>>& indexes = Indexes;
    std::vector<QList<QPointF>>& positions = Positions;
    for (std::size_t f = 0; f < indexes.size(); ++f) {
        indexes[f].clear();
        positions[f].clear();
    }
    indexes.resize(Faces.size());
    positions.resize(Faces.size());
    Ties.clear();
    for (int i = 0; i < n; ++i) {
        const char32_t c = cells[static_cast<std::size_t>(i)];
        const int left = x + i * CellWidth;
        // A covered cell is skipped after any cell, even a space; only at index 0 does it become a
        // tie.
        if (c == U' ' || (c == CellCovered && i > 0))
            continue;
        if (c == CellTie || c == CellCovered) {
            for (const QLineF& piece : Tie)
                Ties.push_back(piece.translated(left, y));
            continue;
        }
        const Glyph& g = Find(c);
        if (g.Face < 0)
            continue;
        const bool wide = i + 1 < n && cells[static_cast<std::size_t>(i) + 1] == CellCovered;
        const qreal room = wide ? 2 * CellWidth : CellWidth;
        // With cells 8 wide, a wide character has room 16; a fallback glyph advancing 14 is
        // shifted by 1.
        if (g.Face == 0 || g.Advance <= room) {
            // Centred in its room; the cell's own face is on the grid already.
            const qreal shift = g.Face == 0 ? 0 : (room - g.Advance) / 2;
            // Find may have just added this face, after the batches were sized.
            if (static_cast<std::size_t>(g.Face) >= indexes.size()) {
                indexes.resize(Faces.size());
                positions.resize(Faces.size());
            }
            indexes[static_cast<std::size_t>(g.Face)].push_back(g.Index);
            positions[static_cast<std::size_t>(g.Face)].push_back(QPointF(left + shift, y + Ascent));
            continue;
        }
        // Too wide for its room (a wide character with one cell): narrowed to fit it.
        QGlyphRun one;
        one.setRawFont(Faces[static_cast<std::size_t>(g.Face)]);
        one.setGlyphIndexes({g.Index});
        one.setPositions({QPointF(0, 0)});
        painter.save();
        painter.setPen(text);
        // Moving the origin to the cell before scaling keeps the left edge in place: an advance of
        // 16 in a room of 8 is halved rightwards from there.
        painter.translate(left, y + Ascent);
        painter.scale(room / g.Advance, 1);
        painter.drawGlyphRun(QPointF(0, 0), one);
        painter.restore();
    }
    if (!Ties.isEmpty()) {
        painter.setPen(QPen(tie, 1));
        painter.drawLines(Ties);
    }
    painter.setPen(text);
    for (std::size_t f = 0; f < indexes.size(); ++f) {
        if (indexes[f].isEmpty())
            continue;
        // A glyph run holds a single font, hence one run per face.
        QGlyphRun run;
        run.setRawFont(Faces[f]);
        run.setGlyphIndexes(indexes[f]);
        run.setPositions(positions[f]);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
}
