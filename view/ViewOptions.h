#pragma once
// The options the dump windows read, in one object the frame owns and hands to the
// windows and commands that need them. The frame's option commands change them; the
// windows hear Changed and lay out and repaint their lines.

#include "core/FontChoice.h"
#include "core/Helpers.h"
#include "core/IntlSettings.h"
#include "core/MultiScrollState.h"

#include <QObject>

class ViewOptions : public QObject {
    Q_OBJECT
public:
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
    // The date and time formats of the user's locale, read by the frame at start; not
    // kept in the profile.
    IntlSettings Intl;

    void SetLowerCase(bool lower) {
        LCHex = lower;
        HexDigits.SetLowerCase(lower);
    }

signals:
    // An option that changes how the lines of a dump are laid out or drawn.
    void Changed();
};
