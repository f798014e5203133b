/*
 * Records drawn text in a grid of character cells so that it can be read back as lines. The
 * drawing calls turn pixels into columns and write into the row kept for their y; the readers walk
 * the same rows in the same order, so an index means the same line in each result.
 */
#include "view/PaintedText.h"

// Grows the row's three arrays together, so an index valid in one is valid in all; a row is never
// shortened.
PaintedText::Row& PaintedText::RowAt(int y, std::size_t column, std::size_t count) {
    Row& row = Rows[y];
    const std::size_t end = column + count;
    if (row.Bytes.size() < end) {
        row.Bytes.resize(end, ' ');
        row.Inverse.resize(end, false);
        row.Decoded.resize(end, 0);
    }
    return row;
}

namespace {

// Rounds down to a whole cell: x 25 at width 8 is column 3.
std::size_t ColumnOf(int x, int width) {
    return width > 0 && x > 0 ? static_cast<std::size_t>(x / width) : 0;
}

} // namespace

void PaintedText::TextOut(int x, int y, std::string_view bytes) {
    const std::size_t column = ColumnOf(x, Fonts.Metrics(Font).MaxCharWidth);
    Row& row = RowAt(y, column, bytes.size());
    const std::size_t end = column + bytes.size();
    row.Bytes.replace(column, bytes.size(), bytes);
    for (std::size_t i = column; i < end; ++i) {
        row.Inverse[i] = Current == Colours::Inverse;
        // New bytes replace what was decoded here before, so DrawCells must come after TextOut to
        // be kept.
        row.Decoded[i] = 0;
    }
}

void PaintedText::DrawCells(int x, int y, std::u32string_view cells) {
    const std::size_t column = ColumnOf(x, Fonts.Metrics(Font).MaxCharWidth);
    Row& row = RowAt(y, column, cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] != U' ')
            row.Decoded[column + i] = cells[i];
}

std::vector<std::u32string> PaintedText::DecodedLines() const {
    std::vector<std::u32string> lines;
    for (const auto& [y, row] : Rows)
        lines.push_back(row.Decoded);
    return lines;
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
