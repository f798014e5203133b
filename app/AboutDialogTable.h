#pragma once
// The About box's table and the ids of its texts.

#include "platform/DialogTemplate.h"

inline constexpr int ID_ABOUTVERSION = 102;
inline constexpr int ID_ABOUTPURPOSE = 103;
inline constexpr int ID_ABOUTNOTICE = 104;

const DialogTemplate& AboutDialogTemplate();
