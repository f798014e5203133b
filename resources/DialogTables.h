#pragma once
// The program's dialogs, control by control.

#include "platform/DialogTemplate.h"

inline constexpr int OpenDialogId = 32512;

const DialogTemplate& OpenDialogTemplate();
const DialogTemplate& PrefDialogTemplate();
const DialogTemplate& AboutDialogTemplate();
// The progress dialog of every long operation; each sets its own caption.
const DialogTemplate& AbortDialogTemplate();
