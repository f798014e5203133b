#pragma once
// The Find dialog's table and the ids of the controls the program addresses.

#include "platform/DialogTemplate.h"

// The pattern, as text and as hexadecimal digits, with their labels.
inline constexpr int ID_TEXTLABEL = 104;
inline constexpr int ID_HEXLABEL = 105;
inline constexpr int ID_FINDTEXT = 411;
inline constexpr int ID_FINDHEX = 412;
inline constexpr int ID_MATCHCASE = 415;

// The "Search From" radio buttons, one for each SearchFrom.
inline constexpr int FF_BEGINNING = 416;
inline constexpr int FF_CURRENTFORWARD = 417;
inline constexpr int FF_END = 418;
inline constexpr int FF_CURRENTBACKWARD = 419;

const DialogTemplate& FindDialogTemplate();
