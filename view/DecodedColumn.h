#pragma once
// The character column of a dump line in a text encoding, as the cells a canvas draws: a
// character in its lead byte's cell, the cell after a wide one covered by it, the other
// continuation cells tie marks, and "." for bytes that do not decode and characters with
// no visible form.

#include "encoding/TextDecoder.h"

#include <string>
#include <string_view>

std::u32string ColumnCells(const DecodedCell* cells, int count);

// Cells first .. first + count - 1 of a column drawn on their own, as the mark and the
// changed bytes are: a covered cell whose character is not among them shows as a tie.
std::u32string ColumnPart(std::u32string_view column, int first, int count);

// A column as text, for the clipboard and standard output: each character in its lead
// cell, nothing for the cell a wide character covers (it takes two columns of a terminal
// or a fixed-pitch editor), a space for each other continuation cell.
std::string ColumnText(std::u32string_view column);
