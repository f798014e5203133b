#include "resources/DialogTables.h"

#include "core/ControlIds.h"

const DialogTemplate& OpenDialogTemplate() {
    static const DialogTemplate dialog = {
        "32512",
        "Hexlark: Open File",
        216,
        114,
        {
            {ID_STATICTEXT, ControlKind::Static, "File&name:", 3, 8, 36, 10, CS_NONE},
            {ID_FNAME, ControlKind::Edit, "", 39, 6, 104, 12},
            {ID_STATICTEXT, ControlKind::Static, "Directory:", 3, 21, 36, 10, CS_NONE},
            {ID_FPATH, ControlKind::Static, "", 39, 21, 104, 10, CS_NONE},
            {ID_STATICTEXT, ControlKind::Static, "&Files:", 3, 33, 31, 9, CS_NONE},
            // The listing comes in the order file managers show, the parent entry first.
            {ID_FLIST, ControlKind::ListBox, "", 3, 44, 74, 70, CS_TABSTOP},
            {ID_STATICTEXT, ControlKind::Static, "&Directories:", 87, 33, 49, 9, CS_NONE},
            {ID_DLIST, ControlKind::ListBox, "", 87, 44, 74, 70, CS_TABSTOP},
            {ID_OK, ControlKind::DefPushButton, "&OK", 174, 63, 32, 16},
            {ID_CANCEL, ControlKind::PushButton, "&Cancel", 174, 87, 32, 16},
            {ID_FINFO, ControlKind::Static, "", 146, 8, 68, 34, CS_CENTER},
        },
        DialogPoint{34, 47},
    };
    return dialog;
}

const DialogTemplate& PrefDialogTemplate() {
    using K = ControlKind;
    static const DialogTemplate dialog = {
        "PREF",
        "Hexlark Preferences",
        197,
        146,
        {
            {ID_PREFSYSTEM, K::RadioButton, "&ANSI System", 11, 15, 54, 12, CS_GROUP | CS_TABSTOP},
            {ID_PREFCOURIER, K::RadioButton, "A&NSI Courier", 72, 15, 55, 12},
            {ID_PREFTERMINAL, K::RadioButton, "&OEM Terminal", 131, 15, 59, 12},
            {ID_PREFHEXOFFSETS, K::CheckBox, "Offsets in &Hex", 12, 36, 76, 13},
            {ID_PREFLCHEX, K::CheckBox, "&Lowercase Hex", 117, 36, 72, 13},
            {ID_PREFSTAYTILED, K::CheckBox, "Stay &Tiled", 12, 50, 60, 12},
            {ID_PREFMULTISCROLL, K::CheckBox, "&Multi-Scroll", 117, 50, 68, 12},
            {ID_PREFAUTOREFRESH, K::CheckBox, "Auto-&Refresh", 12, 64, 68, 11},
            {ID_PREFFILLWINDOW, K::CheckBox, "&Fill Window", 117, 64, 68, 12},
            {ID_PREFINTERVAL, K::Edit, "", 108, 81, 25, 12, CS_TABSTOP | CS_CENTER},
            {ID_PREFCAPTURE, K::Edit, "", 108, 100, 25, 12},
            {ID_OK, K::DefPushButton, "&Save", 43, 123, 40, 16},
            {ID_CANCEL, K::PushButton, "&Cancel", 115, 123, 44, 16},
            {ID_STATICTEXT, K::Static, "milliseconds.", 138, 83, 45, 9, CS_NONE},
            {ID_STATICTEXT, K::GroupBox, "Default Font", 5, 6, 187, 24, CS_NONE},
            {ID_STATICTEXT, K::Static, "Auto-Refresh Interval =", 8, 83, 76, 9, CS_NONE},
            {ID_STATICTEXT, K::Static, "characters.", 138, 102, 45, 9, CS_NONE},
            {ID_STATICTEXT, K::Static, "Differences Capture Range =", 7, 102, 96, 9, CS_NONE},
        },
        DialogPoint{34, 33},
    };
    return dialog;
}

const DialogTemplate& AboutDialogTemplate() {
    using K = ControlKind;
    static const DialogTemplate dialog = {
        "ABOUT",
        "About Hexlark",
        165,
        98,
        {
            {ID_OK, K::DefPushButton, "&OK", 67, 52, 31, 15},
            {ID_ABOUTVERSION, K::Static, "Hexlark Version 1.1 Release 1.0", 36, 8, 127, 10,
             CS_CENTER},
            {ID_ABOUTPURPOSE, K::Static,
             "Hexlark is the hexadecimal dump program for the Linux desktop.", 0, 29, 165, 20,
             CS_CENTER},
            {ID_ABOUTNOTICE, K::Static,
             "Copyright \u00a9 the Hexlark authors.\nFree software under the MIT License.", 0, 77,
             165, 19, CS_CENTER},
        },
        DialogPoint{61, 54},
    };
    return dialog;
}

const DialogTemplate& AbortDialogTemplate() {
    static const DialogTemplate dialog = {
        "ABORT",
        "",
        114,
        64,
        {
            {ID_CANCEL, ControlKind::DefPushButton, "&Cancel", 41, 44, 32, 16},
            {ID_ABORTLABEL, ControlKind::Static, "", 2, 6, 111, 8, CS_CENTER},
            {ID_ABORTNUMBER, ControlKind::Static, "", 30, 16, 54, 8, CS_CENTER},
        },
    };
    return dialog;
}
