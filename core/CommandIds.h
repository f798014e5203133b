/*
 * Gives the menu commands fixed numbers, all different and in ascending order, so that a handler
 * and a menu item meet on the same value. Only the last recent-file id is computed, and it follows
 * MaxRecent. The three font ids also serve as data, in the MenuId of a FontChoice.
 */
#pragma once
// Menu command ids. Handlers, the menu table and the profile refer to them by name.

// The recent-files list holds this many paths, one menu item each.
inline constexpr int MaxRecent = 8;

inline constexpr int CM_OPEN = 101;
inline constexpr int CM_INFO = 102;
inline constexpr int CM_PRINT = 103;
inline constexpr int CM_EXIT = 104;
inline constexpr int CM_RECENTFIRST = 150; // recent files 150 to 157
// The last id belongs to the run: 150 + 8 - 1 = 157. The next id in use is 171, so MaxRecent can
// grow to 21 before the run meets CM_COPY.
inline constexpr int CM_RECENTLAST = CM_RECENTFIRST + MaxRecent - 1;
inline constexpr int CM_COPY = 171;
inline constexpr int CM_COPYTEXT = 172;
inline constexpr int CM_COPYCARRAY = 173;
inline constexpr int CM_COPYOFFSET = 174;
inline constexpr int CM_COPYDUMP = 175;
inline constexpr int CM_SELECTALL = 176;
inline constexpr int CM_INSPECTOR = 177;
inline constexpr int CM_STRUCTURE = 185;
inline constexpr int CM_BEGINNING = 201;
inline constexpr int CM_END = 202;
inline constexpr int CM_GOTO = 203;
inline constexpr int CM_FIND = 204;
inline constexpr int CM_FINDAGAIN = 205;
inline constexpr int CM_REVERSEFIND = 206;
inline constexpr int CM_DIFFERENCES = 207;
inline constexpr int CM_NEXTDIFF = 208;
inline constexpr int CM_FINDALL = 209;
inline constexpr int CM_LISTDIFFERENCES = 210;
// FontChoiceFor falls back to this id for a value that is none of the three, and a new FontChoice
// starts with it.
inline constexpr int CM_SYSTEMFONT = 301;
inline constexpr int CM_COURIERFONT = 302;
inline constexpr int CM_TERMINALFONT = 303;
inline constexpr int CM_HEXOFFSETS = 304;
inline constexpr int CM_LCHEX = 305;
inline constexpr int CM_MULTISCROLL = 306;
inline constexpr int CM_AUTOREFRESH = 307;
inline constexpr int CM_FILLWINDOW = 308;
inline constexpr int CM_HIGHLIGHTCHANGES = 309;
inline constexpr int CM_FOLLOWEND = 310;
inline constexpr int CM_HIGHLIGHTMATCHES = 315;
inline constexpr int CM_TEXTENCODING = 316;
inline constexpr int CM_OVERVIEWSTRIP = 317;
inline constexpr int CM_PREFERENCES = 399;
inline constexpr int CM_STAYTILED = 401;
inline constexpr int CM_HELPINDEX = 900;
inline constexpr int CM_HELPCOMMANDS = 910;
inline constexpr int CM_HELPHOWTO = 920;
inline constexpr int CM_HELPUSING = 930;
inline constexpr int CM_ABOUT = 991;
inline constexpr int CM_ARRANGEICONS = 24335;
inline constexpr int CM_TILECHILDREN = 24336;
inline constexpr int CM_CASCADECHILDREN = 24337;
inline constexpr int CM_CLOSECHILDREN = 24338;
