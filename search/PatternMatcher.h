#pragma once
// A search's pattern as the windows' MatchFinder: the matches in view are found by the same
// scanner, with the same letter-case choice and character set, as the search found its own.

#include "search/PatternScanner.h"
#include "view/VisibleMatches.h"

#include <cstdint>
#include <vector>

// The scanner a search makes of its pattern: without match case, the pattern folded as
// the window's character set folds letters. pattern must be 1 to MaxPatternLength bytes.
PatternScanner ScannerFor(std::vector<std::uint8_t> pattern, bool matchCase, bool isAnsi);

class PatternMatcher : public MatchFinder {
public:
    PatternMatcher(const std::vector<std::uint8_t>& pattern, bool matchCase, bool isAnsi)
        : Scan(ScannerFor(pattern, matchCase, isAnsi)) {}

    int Length() const override { return Scan.Length(); }
    int FindAll(const std::uint8_t* block, int n, int* out) const override {
        return Scan.ForwardAll(block, n, out);
    }

private:
    PatternScanner Scan;
};
