#pragma once
// Menu command ids. Handlers, the menu table and the profile refer to them by name.

// The recent-files list holds this many paths, one menu item each.
inline constexpr int MaxRecent = 8;

enum CommandId : int {
    CM_OPEN = 101,
    CM_INFO = 102,
    CM_PRINT = 103,
    CM_EXIT = 104,
    CM_RECENTFIRST = 150, // recent files 150 to 157
    CM_RECENTLAST = CM_RECENTFIRST + MaxRecent - 1,
    CM_COPY = 171,
    CM_COPYTEXT = 172,
    CM_COPYCARRAY = 173,
    CM_COPYOFFSET = 174,
    CM_COPYDUMP = 175,
    CM_SELECTALL = 176,
    CM_INSPECTOR = 177,
    CM_BEGINNING = 201,
    CM_END = 202,
    CM_GOTO = 203,
    CM_FIND = 204,
    CM_FINDAGAIN = 205,
    CM_REVERSEFIND = 206,
    CM_DIFFERENCES = 207,
    CM_NEXTDIFF = 208,
    CM_SYSTEMFONT = 301,
    CM_COURIERFONT = 302,
    CM_TERMINALFONT = 303,
    CM_HEXOFFSETS = 304,
    CM_LCHEX = 305,
    CM_MULTISCROLL = 306,
    CM_AUTOREFRESH = 307,
    CM_FILLWINDOW = 308,
    CM_HIGHLIGHTMATCHES = 315,
    CM_PREFERENCES = 399,
    CM_STAYTILED = 401,
    CM_HELPINDEX = 900,
    CM_HELPCOMMANDS = 910,
    CM_HELPHOWTO = 920,
    CM_HELPUSING = 930,
    CM_ABOUT = 991,
    CM_ARRANGEICONS = 24335,
    CM_TILECHILDREN = 24336,
    CM_CASCADECHILDREN = 24337,
    CM_CLOSECHILDREN = 24338,
};
