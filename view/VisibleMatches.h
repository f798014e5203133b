#pragma once
// Every match in view: after a search, the other places of its pattern in the rows being
// painted are drawn in a softer highlight than the mark. The search hands the window a
// MatchFinder, so the view finds them with the search's own scanner without knowing it.

#include "core/Helpers.h"
#include "platform/Canvas.h"
#include "view/DumpLine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class MatchFinder {
public:
    virtual ~MatchFinder() = default;
    // The pattern's length in bytes, at least 1.
    virtual int Length() const = 0;
    // The start of every match that lies whole inside block[0, n), ascending, into out,
    // which has room for n - Length() + 1 of them. Returns how many there are.
    virtual int FindAll(const std::uint8_t* block, int n, int* out) const = 0;
};

// Bytes From .. To - 1 that belong to a match.
struct ByteRun {
    Long From = 0;
    Long To = 0;
};

// The matches in count bytes read at offset at, merged into runs where they overlap or
// touch and cut to first .. end - 1, the bytes being painted. The bytes read reach up to
// Length() - 1 bytes beyond those on either side, so that a match across an edge of the
// rows shows on its part inside.
std::vector<ByteRun> MatchRuns(const MatchFinder& finder, const std::uint8_t* bytes,
                               std::size_t count, Long at, Long first, Long end);

// The cells of one dump line (count bytes from offset at) that the runs cover, in the
// match colours: the pairs with the space after each, as the mark's band, and the
// characters. next is the first run not yet past the line; it moves on as runs end.
void MatchSpans(const LineFormat& format, Long at, int count, const std::vector<ByteRun>& runs,
                std::size_t& next, std::vector<CellSpan>& spans);
