/*
 * Finds a pattern's matches in a block in one or two passes. A PatternScanner lists the candidate
 * offsets, and where letter cases of a text encoding apply, CaseUnits then checks each candidate
 * against the block's own bytes. Without CaseUnits the scanner's result stands as it is.
 */
#include "search/PatternMatcher.h"

#include <algorithm>

PatternScanner ScannerFor(std::vector<std::uint8_t> pattern, bool matchCase, bool isAnsi) {
    const FoldTable* fold = nullptr;
    if (!matchCase) {
        FoldCase(pattern.data(), pattern.size(), isAnsi);
        fold = &FoldTableFor(isAnsi);
    }
    return PatternScanner(pattern.data(), static_cast<int>(pattern.size()), fold);
}

PatternScanner ScannerFor(const CaseUnits& units) {
    const std::vector<std::uint8_t>& folded = units.FoldedPattern();
    return PatternScanner(folded.data(), static_cast<int>(folded.size()), &units.Fold());
}

std::shared_ptr<const CaseUnits> CaseUnitsFor(const std::vector<std::uint8_t>& pattern,
                                              bool matchCase, const TextDecoder* decoder) {
    if (matchCase || !decoder)
        return nullptr;
    auto units = std::make_shared<const CaseUnits>(*decoder, pattern);
    return units->AnyCase() ? units : nullptr;
}

// Units must be declared before Scan, whose initializer reads it. A decoder without Units means an
// exact search, so the byte folding is then turned off even without match case.
PatternMatcher::PatternMatcher(const std::vector<std::uint8_t>& pattern, bool matchCase,
                               bool isAnsi, const TextDecoder* decoder)
    : Units(CaseUnitsFor(pattern, matchCase, decoder)),
      Scan(Units ? ScannerFor(*Units) : ScannerFor(pattern, matchCase || decoder, isAnsi)) {}

int PatternMatcher::FindAll(const std::uint8_t* block, int n, int* out) const {
    const int found = Scan.ForwardAll(block, n, out);
    if (!Units)
        return found;
    int kept = 0;
    // Filters out in place: kept never passes k, so no unread candidate is overwritten. Candidates
    // 3, 7, 9 with 7 refused leave 3, 9.
    for (int k = 0; k < found; ++k)
        if (Units->Matches(block + out[k]))
            out[kept++] = out[k];
    return kept;
}

int PatternMatcher::CountAll(const std::uint8_t* block, int n) const {
    if (!Units)
        return Scan.CountAll(block, n);
    // The candidates are checked one by one, as FindAll checks them.
    std::vector<int> at(static_cast<std::size_t>(std::max(n - Length() + 1, 0)));
    return FindAll(block, n, at.data());
}
