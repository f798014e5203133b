#pragma once
// The definition the scanners and the searches are checked against: every window of the
// data compared with the pattern, byte by byte, as slowly and plainly as can be trusted.

#include "core/Helpers.h"
#include "search/PatternScan.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The bytes as a search without match case compares them, in the ANSI or the OEM set.
inline std::vector<std::uint8_t> Folded(std::vector<std::uint8_t> bytes, bool isAnsi) {
    FoldCase(bytes.data(), bytes.size(), isAnsi);
    return bytes;
}

// Every offset at which the pattern stands in the data, ascending; none for an empty
// pattern.
inline std::vector<Long> MatchOffsets(const std::vector<std::uint8_t>& data,
                                      const std::vector<std::uint8_t>& pattern) {
    std::vector<Long> at;
    for (std::size_t w = 0; !pattern.empty() && w + pattern.size() <= data.size(); ++w)
        if (std::equal(pattern.begin(), pattern.end(), data.begin() + static_cast<long>(w)))
            at.push_back(static_cast<Long>(w));
    return at;
}
