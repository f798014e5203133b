#pragma once
// The Preferences dialog's table and the ids of its controls.

#include "platform/DialogTemplate.h"

inline constexpr int ID_PREFSYSTEM = 101; // the default font choices
inline constexpr int ID_PREFCOURIER = 102;
inline constexpr int ID_PREFTERMINAL = 103;
inline constexpr int ID_PREFLCHEX = 104;
inline constexpr int ID_PREFSTAYTILED = 105;
inline constexpr int ID_PREFMULTISCROLL = 106;
inline constexpr int ID_PREFAUTOREFRESH = 107;
inline constexpr int ID_PREFINTERVAL = 108;
inline constexpr int ID_PREFHEXOFFSETS = 109;
inline constexpr int ID_PREFCAPTURE = 110;
inline constexpr int ID_PREFFILLWINDOW = 111;
inline constexpr int ID_PREFHIGHLIGHT = 117;
inline constexpr int ID_PREFFOLLOWEND = 118;

const DialogTemplate& PrefDialogTemplate();
