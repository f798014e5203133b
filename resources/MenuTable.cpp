/*
 * Holds the menu bar as one constant table and hands out a reference to it. A popup has a title, a
 * state and a list of entries; an entry pairs a command id with its text, where the part after a
 * tab shows the shortcut, and may add a state of its own. Entries of 0 and nullptr carry no
 * command and stand between groups.
 */
#include "resources/MenuTable.h"

#include "core/CommandIds.h"

const std::vector<PopupTemplate>& MainMenu() {
    // Built on the first call and shared by later ones. The popups must keep the order of
    // PopupIndex: Search is second because POPUP_SEARCH is 1, and a popup inserted before it would
    // shift the positions after it. Search is greyed as a whole, while Find Again, Reverse Find
    // Again and Next Difference carry a grey flag of their own besides.
    static const std::vector<PopupTemplate> menu = {
        {"&File",
         MF_ENABLED,
         {
             {CM_OPEN, "&Open..."},
             {CM_INFO, "&Info...", MF_GRAYED},
             {CM_PRINT, "&Print...", MF_GRAYED},
             {0, nullptr},
             {CM_EXIT, "E&xit\tAlt+F4"},
         }},
        {"&Search",
         MF_GRAYED,
         {
             {CM_BEGINNING, "&Beginning of File\tHome"},
             {CM_END, "&End of File\tEnd"},
             {CM_GOTO, "&Go To..."},
             {0, nullptr},
             {CM_FIND, "&Find..."},
             {CM_FINDAGAIN, "Find &Again\tF3", MF_GRAYED},
             {CM_REVERSEFIND, "&Reverse Find Again\tShift+F3", MF_GRAYED},
             {0, nullptr},
             {CM_DIFFERENCES, "&Differences..."},
             {CM_NEXTDIFF, "&Next Difference\tF4", MF_GRAYED},
         }},
        {"&Options",
         MF_ENABLED,
         {
             {CM_SYSTEMFONT, "&ANSI System Font", MF_GRAYED},
             {CM_COURIERFONT, "ANSI &Courier Font", MF_GRAYED},
             {CM_TERMINALFONT, "&OEM Terminal Font", MF_GRAYED},
             {0, nullptr},
             {CM_HEXOFFSETS, "Offsets in &Hex"},
             {CM_LCHEX, "&Lowercase Hex"},
             {0, nullptr},
             {CM_MULTISCROLL, "&Multi-Scroll"},
             {CM_AUTOREFRESH, "Auto-&Refresh"},
             {CM_FILLWINDOW, "&Fill Window"},
             {0, nullptr},
             {CM_PREFERENCES, "&Preferences..."},
         }},
        {"&Window",
         MF_ENABLED,
         {
             {CM_CASCADECHILDREN, "&Cascade\tShift+F5"},
             {CM_TILECHILDREN, "&Tile\tShift+F4"},
             {CM_STAYTILED, "&Stay Tiled"},
             {CM_ARRANGEICONS, "Arrange &Icons"},
             {CM_CLOSECHILDREN, "Close &All"},
         }},
        {"&Help",
         MF_ENABLED,
         {
             {CM_HELPINDEX, "&Index...\tF1"},
             {CM_HELPCOMMANDS, "&Command Reference..."},
             {CM_HELPHOWTO, "&How To..."},
             {CM_HELPUSING, "&Using Help..."},
             {0, nullptr},
             {CM_ABOUT, "&About Hexlark..."},
         }},
    };
    return menu;
}
