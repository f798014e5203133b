/*
 * Keeps the history's digits in one case, because AddToHistory compares entries as strings and
 * would hold "ab" and "AB" as two patterns.
 */
#include "search/FindState.h"

#include "search/FindPattern.h"

void FindState::ShowInCase(bool lowerCase) {
    for (int k = 0; k <= FindLast; ++k) {
        std::string& entry = FindHistory[static_cast<std::size_t>(k)];
        entry = HexInCase(entry, lowerCase);
    }
}

void FindState::Take(const FindChoice& choice, bool lowerCase) {
    AddToHistory(FindHistory, FindLast, FindCurrent, HexInCase(choice.Hex, lowerCase));
    FindFrom = choice.From;
    FindMatchCase = choice.MatchCase;
}

const std::string* FindState::Current() const {
    // FindCurrent is 0 even while the history is empty, so FindLast decides.
    return FindLast < 0 ? nullptr : &FindHistory[static_cast<std::size_t>(FindCurrent)];
}
