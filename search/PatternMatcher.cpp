/*
 * Builds a scanner from its own copy of the pattern, so that folding leaves the caller's bytes
 * unchanged.
 */
#include "search/PatternMatcher.h"

PatternScanner ScannerFor(std::vector<std::uint8_t> pattern, bool matchCase, bool isAnsi) {
    const FoldTable* fold = nullptr;
    if (!matchCase) {
        FoldCase(pattern.data(), pattern.size(), isAnsi);
        fold = &FoldTableFor(isAnsi);
    }
    return PatternScanner(pattern.data(), static_cast<int>(pattern.size()), fold);
}
