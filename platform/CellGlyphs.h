#pragma once
// Drawing a decoded character column on its grid: each character's glyph from the cell's
// face, or from the face the font system falls back to for a character it lacks, found
// once per character and kept; a wide character centred over two cells; a tie mark for a
// cell that continues a character.

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QRawFont>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPainter;

class CellGlyphs {
public:
    // face is the face of the cells, font the font whose fallbacks serve the characters it
    // lacks, ascent the baseline from the top of a cell.
    CellGlyphs(const QRawFont& face, const QFont& font, int cellWidth, int cellHeight, int ascent);

    // Draws cells (see Canvas::DrawCells) from pixel (x, y) in the colour text; tie marks
    // in the colour tie.
    void Draw(QPainter& painter, int x, int y, std::u32string_view cells, QColor text, QColor tie);

private:
    struct Glyph {
        int Face = -1; // into Faces; -1 for none
        quint32 Index = 0;
        qreal Advance = 0;
    };
    const Glyph& Find(char32_t c);

    QFont Font;
    int CellWidth, CellHeight, Ascent;
    std::vector<QRawFont> Faces;
    std::unordered_map<char32_t, Glyph> Known;
    // The pieces of a tie mark from a cell's top left, and those of one call's ties.
    QList<QLineF> Tie, Ties;
    // The glyphs of one call by face, kept from call to call for their room.
    std::vector<QList<quint32>> Indexes;
    std::vector<QList<QPointF>> Positions;
};
