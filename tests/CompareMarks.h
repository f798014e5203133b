#pragma once
// What the comparison tests look at: a window's mark and resume point, and the 200-byte
// file of the comparison's worked examples.

#include "core/DumpState.h"

#include <ostream>
#include <string>

// One window's result of a run: MarkOffset, MarkLength, DiffResume.
struct Mark {
    Long Offset;
    Long Length;
    Long Resume;
    bool operator==(const Mark&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Mark& m) {
    return out << "(" << m.Offset << ", " << m.Length << ", " << m.Resume << ")";
}

inline Mark MarkOf(const DumpState& w) {
    return {w.MarkOffset, w.MarkLength, w.DiffResume};
}

// The bytes 0 to 199, each once.
inline std::string Ascending200() {
    std::string bytes;
    for (int b = 0; b < 200; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}
