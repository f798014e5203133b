#pragma once
// The Open dialog's table and the ids of the controls the program addresses.

#include "platform/DialogTemplate.h"

inline constexpr int ID_FNAME = 100; // the file name or pattern being typed
inline constexpr int ID_FPATH = 101; // the folder being listed
inline constexpr int ID_FLIST = 102; // the files matching the pattern
inline constexpr int ID_DLIST = 103; // the subfolders
inline constexpr int ID_FINFO = 104; // size and date of the named file

const DialogTemplate& OpenDialogTemplate();
