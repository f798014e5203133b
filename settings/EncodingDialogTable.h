#pragma once
// The Text Encoding dialog's table: a filter field over the list of encodings.

#include "platform/DialogTemplate.h"

inline constexpr int ID_ENCFILTER = 101;
inline constexpr int ID_ENCLIST = 102;

const DialogTemplate& EncodingDialogTemplate();
