#pragma once
// The arithmetic of the Print dialog: the offsets each range stands for, what typing may
// put in its fields, and the checks on Print. The fields' text is Go To's
// (view/OffsetText.h).

#include "core/DumpState.h"

#include <string>
#include <string_view>

struct OffsetRange {
    Long From = 0;
    Long To = 0;
};

// The remembered offsets brought inside a file of the given size.
OffsetRange RememberedRange(const PrintMemory& remembered, Long size);
// The lines fully visible in a client area of the given height, ending at the file's end.
OffsetRange VisibleRange(const DumpView& w, int clientHeight, Long size);
OffsetRange WholeFileRange(Long size);

// The value of an offset field: empty text is 0, and so is a number too large for an
// offset.
Long ParseOffset(std::string_view text, bool hexOffsets);

// "1 page." or "N pages.".
std::string PagesText(Long pages);

enum class RangeCheck { Ok, FromBeyond, ToBeyond, Reversed };

// Offsets are compared unsigned, so a negative one is beyond every file's end.
RangeCheck CheckRange(Long from, Long to, Long size);
