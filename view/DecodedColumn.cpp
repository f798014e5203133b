/*
 * Builds one cell per byte from decoder output, then cuts runs from that column or turns it into
 * UTF-8.
 */
#include "view/DecodedColumn.h"

#include "platform/Canvas.h"
#include "platform/CharSet.h"

std::u32string ColumnCells(const DecodedCell* cells, int count) {
    // A lead cell with Char 0 is never overwritten and keeps this dot.
    std::u32string column(static_cast<std::size_t>(count), U'.');
    for (int k = 0; k < count; ++k) {
        const DecodedCell& c = cells[k];
        char32_t& out = column[static_cast<std::size_t>(k)];
        if (c.Kind == CellKind::Continuation) {
            out = CellTie;
        } else if (c.Kind == CellKind::Lead && c.Char != 0) {
            // A wide character of three bytes gives itself, CellCovered, CellTie; the extra ++k
            // stops the loop from turning the covered cell into a tie.
            out = c.Char;
            if (c.Wide && k + 1 < count && cells[k + 1].Kind == CellKind::Continuation)
                column[static_cast<std::size_t>(++k)] = CellCovered;
        }
    }
    return column;
}

std::u32string ColumnPart(std::u32string_view column, int first, int count) {
    // A count past the end is clipped, but substr throws if first exceeds the column's size.
    std::u32string part(column.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
    if (!part.empty() && part.front() == CellCovered)
        part.front() = CellTie;
    return part;
}

std::string ColumnText(std::u32string_view column) {
    std::string text;
    text.reserve(column.size() * 2);
    for (char32_t c : column) {
        if (c == CellTie)
            text += ' ';
        else if (c != CellCovered)
            AppendUtf8(text, c);
    }
    return text;
}
