/*
 * Builds the dialog's table once, on the first call, and hands out a reference that stays valid
 * until the program ends.
 */
#include "settings/PrefDialogTable.h"

// The first font button is wider than its classic size: the desktop's dialog font needs
// the room.
const DialogTemplate& PrefDialogTemplate() {
    using K = ControlKind;
    // The thirteen captions with an ampersand mark thirteen different letters, so a new control
    // needs one that is still free. Five rows share ID_STATICTEXT and cannot be told apart by id.
    // The font row is tight: the first button runs from 11 to 70 and the second starts at 72,
    // while the third ends at 190 inside a frame that ends at 192. Widening one of them means
    // moving its neighbours.
    static const DialogTemplate dialog = {
        "PREF",
        "Hexlark Preferences",
        197,
        160,
        {
            {ID_PREFSYSTEM, K::RadioButton, "&ANSI System", 11, 15, 59, 12, CS_GROUP | CS_TABSTOP},
            {ID_PREFCOURIER, K::RadioButton, "A&NSI Courier", 72, 15, 55, 12},
            {ID_PREFTERMINAL, K::RadioButton, "&OEM Terminal", 131, 15, 59, 12},
            {ID_PREFHEXOFFSETS, K::CheckBox, "Offsets in &Hex", 12, 36, 76, 13},
            {ID_PREFLCHEX, K::CheckBox, "&Lowercase Hex", 117, 36, 72, 13},
            {ID_PREFSTAYTILED, K::CheckBox, "Stay &Tiled", 12, 50, 60, 12},
            {ID_PREFMULTISCROLL, K::CheckBox, "&Multi-Scroll", 117, 50, 68, 12},
            {ID_PREFAUTOREFRESH, K::CheckBox, "Auto-&Refresh", 12, 64, 68, 11},
            {ID_PREFFILLWINDOW, K::CheckBox, "&Fill Window", 117, 64, 68, 12},
            // The later options take a row of their own; what follows moves down by it.
            {ID_PREFHIGHLIGHT, K::CheckBox, "Hi&ghlight Changes", 12, 78, 90, 12},
            {ID_PREFFOLLOWEND, K::CheckBox, "Follow &End of File", 117, 78, 78, 12},
            // Both fields take numbers up to 65535.
            {ID_PREFINTERVAL, K::Edit, "", 108, 95, 25, 12, CS_TABSTOP | CS_CENTER, 5},
            {ID_PREFCAPTURE, K::Edit, "", 108, 114, 25, 12, CS_TABSTOP, 5},
            {ID_OK, K::DefPushButton, "&Save", 43, 137, 40, 16},
            {ID_CANCEL, K::PushButton, "&Cancel", 115, 137, 44, 16},
            {ID_STATICTEXT, K::Static, "milliseconds.", 138, 97, 45, 9, CS_NONE},
            {ID_STATICTEXT, K::GroupBox, "Default Font", 5, 6, 187, 24, CS_NONE},
            {ID_STATICTEXT, K::Static, "Auto-Refresh Interval =", 8, 97, 76, 9, CS_NONE},
            {ID_STATICTEXT, K::Static, "characters.", 138, 116, 45, 9, CS_NONE},
            {ID_STATICTEXT, K::Static, "Differences Capture Range =", 7, 116, 96, 9, CS_NONE},
        },
        DialogPoint{34, 33},
    };
    return dialog;
}
