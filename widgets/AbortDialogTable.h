#pragma once
// The progress dialog's table, shared by every long operation (each sets its own
// caption), and the ids of its two texts: what is being done, and where it has got to.

#include "platform/DialogTemplate.h"

inline constexpr int ID_ABORTLABEL = 101;
inline constexpr int ID_ABORTNUMBER = 102;

const DialogTemplate& AbortDialogTemplate();
