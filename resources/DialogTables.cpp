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
            {ID_FLIST, ControlKind::ListBox, "", 3, 44, 74, 70, CS_TABSTOP | CS_SORT},
            {ID_STATICTEXT, ControlKind::Static, "&Directories:", 87, 33, 49, 9, CS_NONE},
            {ID_DLIST, ControlKind::ListBox, "", 87, 44, 74, 70, CS_TABSTOP | CS_SORT},
            {ID_OK, ControlKind::DefPushButton, "&OK", 174, 63, 32, 16},
            {ID_CANCEL, ControlKind::PushButton, "&Cancel", 174, 87, 32, 16},
            {ID_FINFO, ControlKind::Static, "", 146, 8, 68, 34, CS_CENTER},
        },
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

// A drop-down combo box is as tall as its edit field here; its list opens below it.
const DialogTemplate& FindDialogTemplate() {
    static const DialogTemplate dialog = {
        "FIND",
        "Hexlark: Find",
        283,
        105,
        {
            {ID_FINDTEXT, ControlKind::ComboBox, "", 34, 21, 169, 12},
            {ID_FINDHEX, ControlKind::ComboBox, "", 34, 33, 169, 12},
            {ID_MATCHCASE, ControlKind::CheckBox, "Case &Sensitive", 209, 22, 64, 10},
            {FF_BEGINNING, ControlKind::RadioButton, "&Beginning of File", 16, 70, 96, 10,
             CS_GROUP | CS_TABSTOP},
            {FF_CURRENTFORWARD, ControlKind::RadioButton, "Current Position &Forward", 16, 81, 96,
             10},
            {FF_END, ControlKind::RadioButton, "&End of File", 116, 70, 100, 10},
            {FF_CURRENTBACKWARD, ControlKind::RadioButton, "Current &Position Backward", 116, 81,
             102, 10},
            {ID_OK, ControlKind::DefPushButton, "&OK", 236, 59, 32, 16},
            {ID_CANCEL, ControlKind::PushButton, "&Cancel", 236, 83, 32, 16},
            {ID_STATICTEXT, ControlKind::GroupBox, "Search Pattern", 9, 7, 267, 45, CS_NONE},
            {ID_TEXTLABEL, ControlKind::Static, "&Text", 16, 23, 16, 8, CS_NONE},
            {ID_HEXLABEL, ControlKind::Static, "&Hex", 16, 35, 15, 8, CS_NONE},
            {ID_STATICTEXT, ControlKind::GroupBox, "Search From", 9, 58, 212, 38, CS_NONE},
        },
    };
    return dialog;
}

const DialogTemplate& GotoDialogTemplate() {
    static const DialogTemplate dialog = {
        "GOTO",
        "Go To File Offset",
        126,
        76,
        {
            {ID_OFFSET, ControlKind::ComboBox, "", 9, 18, 56, 12},
            {ID_OK, ControlKind::DefPushButton, "&OK", 84, 18, 32, 16},
            {ID_CANCEL, ControlKind::PushButton, "&Cancel", 84, 49, 32, 16},
            {ID_OFFSETLABEL, ControlKind::Static, "File Offset (Decimal)", 9, 6, 78, 10, CS_NONE},
        },
    };
    return dialog;
}
