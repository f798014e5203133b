#pragma once
// What Find keeps between its runs: this run's patterns, where the last Find started and
// its letter-case choice, and whether there is a pattern to find again.

#include "search/History.h"
#include "search/SearchEngine.h"

#include <array>
#include <string>

// What the user chose in the Find dialog.
struct FindChoice {
    std::string Hex; // the pattern's hexadecimal digits as typed
    SearchFrom From = SearchFrom::Beginning;
    bool MatchCase = true;
};

struct FindState {
    std::array<std::string, HistorySize> FindHistory;
    int FindLast = -1;
    int FindCurrent = 0;
    SearchFrom FindFrom = SearchFrom::Beginning;
    bool FindMatchCase = true;
    bool CanFindAgain = false;

    // Every entry in the digit case of the Lowercase Hex option as it is now.
    void ShowInCase(bool lowerCase);
    // The choice of an accepted dialog: its pattern becomes the current entry.
    void Take(const FindChoice& choice, bool lowerCase);
    // The current pattern's digits; null while there is none.
    const std::string* Current() const;
};
