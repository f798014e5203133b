#pragma once
// The values of the options the dump windows read, as plain data: the profile code reads
// them into and writes them from this form, and ViewOptions holds them for the running
// program.

#include "core/FontChoice.h"
#include "core/Helpers.h"
#include "core/MultiScrollState.h"

#include <string>

struct OptionValues {
    bool HexOffsets = false;
    // Lowercase Hex, and the digits it gives every hexadecimal number the program shows.
    bool LCHex = false;
    HexTable HexDigits;
    bool FillWindow = false;
    // The Multi-Scroll option, its re-entrancy guard and the move being passed on.
    MultiScrollState Multi;
    // The font new windows start with.
    FontChoice DefaultFont;
    bool AutoRefresh = false;
    unsigned Interval = 0; // Auto-Refresh's, in milliseconds
    unsigned Capture = 0;  // how far Differences looks ahead to re-synchronise
    bool StayTiled = false;
    // Watching a file change: changed bytes drawn in their own colours, and a view at the
    // end of a growing file kept there.
    bool HighlightChanges = false;
    bool FollowEnd = false;
    // After a search, its pattern's other places in view are drawn softly.
    bool HighlightMatches = true;
    // The text encoding new windows start with, by its iconv name; empty for the font's
    // own set.
    std::string TextEncoding;
    // The folders the user added in the Structure window to look for formats in, one a line.
    std::string FormatFolders;
    // A strip beside each window's scroll bar: the whole file, with where the lists'
    // matches, differences and the changes seen lie.
    bool OverviewStrip = false;

    void SetLowerCase(bool lower) {
        LCHex = lower;
        HexDigits.SetLowerCase(lower);
    }
};
