#pragma once
// The Go To dialog's table: the offset and its label, which names the radix.

#include "platform/DialogTemplate.h"

inline constexpr int ID_OFFSETLABEL = 300;
inline constexpr int ID_OFFSET = 311;

const DialogTemplate& GotoDialogTemplate();
