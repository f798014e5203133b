#pragma once
// Every match in view: after a search, the other places of its pattern in the rows being
// painted are drawn in a softer highlight than the mark. The search hands the window a
// MatchFinder, so the view finds them with the search's own scanner without knowing it.

#include "core/Helpers.h"
#include "platform/Canvas.h"
#include "view/DumpLine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class MatchFinder {
public:
    virtual ~MatchFinder() = default;
    // The pattern's length in bytes, at least 1.
    virtual int Length() const = 0;
    // The start of every match that lies whole inside block[0, n), ascending, into out,
    // which has room for n - Length() + 1 of them. Returns how many there are.
    virtual int FindAll(const std::uint8_t* block, int n, int* out) const = 0;
    // How many there are.
    virtual int CountAll(const std::uint8_t* block, int n) const = 0;
};

// The matches among the bytes being painted, handed out line by line as the cells to draw
// softly. Matches that overlap or touch make one run.
class VisibleMatches {
public:
    // No matches.
    VisibleMatches() = default;
    // The matches in count bytes read at offset at, of which first .. end - 1 are painted.
    // The bytes read reach up to Length() - 1 bytes beyond those on either side, so that a
    // match across an edge of the rows shows on its part inside.
    VisibleMatches(const MatchFinder& finder, const std::uint8_t* bytes, std::size_t count, Long at,
                   Long first, Long end);

    // The cells of the next dump line (count bytes from offset at; lines come in order)
    // that matches cover, in the match colours: the pairs with the space after each, as
    // the mark's band, and the characters. spans has room for two a byte of the line;
    // returns how many it holds.
    int LineSpans(const LineFormat& format, Long at, int count, CellSpan* spans);

private:
    // Positions count from the first byte read.
    std::unique_ptr<int[]> Starts;
    int Found = 0;
    int Taken = 0; // the matches merged into runs so far
    int M = 0;
    Long Base = 0;          // the offset of the first byte read
    int First = 0, End = 0; // the bytes painted
    int From = 0, To = 0;   // the run being drawn, none while they are equal
};
