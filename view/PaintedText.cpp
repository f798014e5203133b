/*
 * Rebuilds drawn text as rows of characters. TextOut writes bytes and inverse flags into the row
 * kept for its y, and the other methods read those rows afterwards. The map is ordered by y, so
 * they agree on the line order whatever the order of drawing.
 */
#include "view/PaintedText.h"

void PaintedText::TextOut(int x, int y, std::string_view bytes) {
    const int width = Fonts.Metrics(Font).MaxCharWidth;
    const std::size_t column = width > 0 && x > 0 ? static_cast<std::size_t>(x / width) : 0;
    Row& row = Rows[y];
    const std::size_t end = column + bytes.size();
    // Both arrays grow together, so one index serves both; skipped cells become plain blanks.
    if (row.Bytes.size() < end) {
        row.Bytes.resize(end, ' ');
        row.Inverse.resize(end, false);
    }
    row.Bytes.replace(column, bytes.size(), bytes);
    for (std::size_t i = column; i < end; ++i)
        row.Inverse[i] = Current == Colours::Inverse;
}

std::vector<std::string> PaintedText::Lines() const {
    std::vector<std::string> lines;
    for (const auto& [y, row] : Rows)
        lines.push_back(row.Bytes);
    return lines;
}

std::vector<int> PaintedText::Tops() const {
    std::vector<int> tops;
    for (const auto& [y, row] : Rows)
        tops.push_back(y);
    return tops;
}

std::vector<InverseRun> PaintedText::Inverse() const {
    std::vector<InverseRun> runs;
    int line = 0;
    for (const auto& [y, row] : Rows) {
        for (std::size_t i = 0; i < row.Inverse.size(); ++i) {
            if (!row.Inverse[i])
                continue;
            const int column = static_cast<int>(i);
            // The line is compared too, or a run could join cells of the next row.
            if (!runs.empty() && runs.back().Line == line &&
                runs.back().Column + runs.back().Length == column)
                ++runs.back().Length;
            else
                runs.push_back({line, column, 1});
        }
        ++line;
    }
    return runs;
}
