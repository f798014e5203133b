#pragma once
// A search's pattern as the windows' MatchFinder: the matches in view are found by the same
// scanner, with the same letter-case choice and character set, as the search found its own.

#include "search/CaseUnits.h"
#include "search/PatternScanner.h"
#include "view/VisibleMatches.h"

#include <cstdint>
#include <memory>
#include <vector>

// The scanner a search makes of its pattern: without match case, the pattern folded as
// the window's character set folds letters. pattern must be 1 to MaxPatternLength bytes.
PatternScanner ScannerFor(std::vector<std::uint8_t> pattern, bool matchCase, bool isAnsi);

// The scanner of a pattern in a text encoding without match case: its candidates are
// checked against units before they count.
PatternScanner ScannerFor(const CaseUnits& units);

// The letter cases a search in a text encoding lets stand for each other, or null where
// the search is exact: with match case, for the font's own set, or for a pattern with no
// letter of two cases.
std::shared_ptr<const CaseUnits> CaseUnitsFor(const std::vector<std::uint8_t>& pattern,
                                              bool matchCase, const TextDecoder* decoder);

class PatternMatcher : public MatchFinder {
public:
    PatternMatcher(const std::vector<std::uint8_t>& pattern, bool matchCase, bool isAnsi,
                   const TextDecoder* decoder = nullptr);

    int Length() const override { return Scan.Length(); }
    int FindAll(const std::uint8_t* block, int n, int* out) const override;
    int CountAll(const std::uint8_t* block, int n) const override;

private:
    std::shared_ptr<const CaseUnits> Units;
    PatternScanner Scan;
};
