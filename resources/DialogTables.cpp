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

// The radio button and the page line are wider than their classic sizes: the desktop's
// dialog font needs the room.
const DialogTemplate& PrintDialogTemplate() {
    static const DialogTemplate dialog = {
        "PRINT",
        "Hexlark: Print",
        203,
        121,
        {
            {PR_VISIBLE, ControlKind::RadioButton, "Print current &window", 12, 27, 100, 11,
             CS_GROUP | CS_TABSTOP},
            {PR_WHOLEFILE, ControlKind::RadioButton, "Print whole &file", 12, 40, 84, 12},
            {PR_RANGE, ControlKind::RadioButton, "Print from &offset", 12, 52, 72, 16},
            {ID_PRINTFROM, ControlKind::Edit, "", 85, 54, 40, 12},
            {ID_PRINTTO, ControlKind::Edit, "", 138, 54, 40, 12},
            {ID_OK, ControlKind::DefPushButton, "&Print", 56, 99, 32, 16},
            {ID_CANCEL, ControlKind::PushButton, "&Cancel", 116, 99, 32, 16},
            {ID_STATICTEXT, ControlKind::Static, "to", 128, 56, 8, 9, CS_NONE},
            {ID_PRINTER, ControlKind::Static, "", 5, 16, 195, 9, CS_NONE},
            {ID_STATICTEXT, ControlKind::Static, "Printout will occupy", 5, 73, 74, 9, CS_NONE},
            {ID_PRINTPAGES, ControlKind::Static, "", 80, 73, 76, 9, CS_NONE},
            {ID_PRINTFILE, ControlKind::Static, "", 5, 5, 195, 9, CS_NONE},
            {ID_PRINTRADIX, ControlKind::Static, "", 182, 57, 18, 10, CS_NONE},
            {ID_PRINTCHARSET, ControlKind::Static, "", 5, 84, 141, 9, CS_NONE},
        },
    };
    return dialog;
}
