#pragma once
// The Print dialog's table: what to print, the printer and the pages it will take; and
// the ids of the controls the program addresses.

#include "platform/DialogTemplate.h"

// The range radio buttons, one for each PrintScope.
inline constexpr int PR_VISIBLE = 101;
inline constexpr int PR_WHOLEFILE = 102;
inline constexpr int PR_RANGE = 103;

inline constexpr int ID_PRINTFROM = 108;    // the first offset of the range
inline constexpr int ID_PRINTTO = 109;      // its last offset
inline constexpr int ID_PRINTER = 111;      // "... printer on ..."
inline constexpr int ID_PRINTCHARSET = 112; // the character set of the printout
inline constexpr int ID_PRINTPAGES = 114;   // "N pages."
inline constexpr int ID_PRINTFILE = 115;    // the file's name
inline constexpr int ID_PRINTRADIX = 117;   // "(hex)" or "(dec)"

const DialogTemplate& PrintDialogTemplate();
