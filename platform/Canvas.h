#pragma once
// Drawing surface for the dump, the information window and the printout. It needs no
// window system, so painting can be tested on a recording canvas.

#include "core/FontChoice.h"

#include <cstdint>
#include <span>
#include <string_view>

struct TextMetrics {
    int MaxCharWidth = 0; // the cell width: every character lands on this grid
    int Height = 0;       // the cell height
    std::uint8_t FirstChar = 0x20;
    std::uint8_t LastChar = 0xFF;
};

// Normal text is window text on the window colour; inverse swaps the two. Change is the
// pair a window marks changed bytes with, set apart from both. Match is window text on a
// softer highlight, for the other places a search's pattern is seen.
enum class Colours { Normal, Inverse, Change, Match };

// Cells First .. First + Count - 1 of a text, counted from its first character, drawn in
// other colours than the rest.
struct CellSpan {
    int First = 0;
    int Count = 0;
    Colours Colour = Colours::Match;
};

// The cells of a character column decoded from a text encoding hold characters, or one of
// these: a cell that continues the character of a cell before it, shown as a faint tie
// mark, and the right half of a wide character drawn from the cell before.
inline constexpr char32_t CellTie = 0x110000;
inline constexpr char32_t CellCovered = 0x110001;

// Where the metrics of the screen fonts come from, outside any paint.
class FontSet {
public:
    virtual ~FontSet() = default;
    virtual TextMetrics Metrics(FontHandle font) const = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void SelectFont(FontHandle font) = 0;
    virtual void SetColours(Colours colours) = 0;
    // Draws the bytes as characters of the selected font's character set, one per grid
    // cell, starting at pixel (x, y), with opaque cells.
    virtual void TextOut(int x, int y, std::string_view bytes) = 0;
    // The same in normal colours but for the spans' cells, in cells cellWidth pixels
    // wide; the colours are normal afterwards. A line with many highlights is then one
    // call, which a canvas may draw in one pass; by default the spans are drawn over the
    // whole text.
    virtual void TextOutSpans(int x, int y, std::string_view bytes, std::span<const CellSpan> spans,
                              int cellWidth) {
        SetColours(Colours::Normal);
        TextOut(x, y, bytes);
        for (const CellSpan& s : spans) {
            SetColours(s.Colour);
            TextOut(
                x + s.First * cellWidth, y,
                bytes.substr(static_cast<std::size_t>(s.First), static_cast<std::size_t>(s.Count)));
        }
        SetColours(Colours::Normal);
    }
    // Draws characters, one per grid cell from pixel (x, y), over cells that text calls
    // have already filled, in the text colour of the current colours: a character with a
    // CellCovered cell after it over both cells, a CellCovered cell with none before it
    // as a tie mark, and spaces not at all.
    virtual void DrawCells(int x, int y, std::u32string_view cells) = 0;
    virtual void FillRect(int x, int y, int width, int height, Colours colours) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
};
