/*
 * Holds the layout of the Open dialog as data: its caption and size, then the id, kind, text,
 * position and size of each control.
 */
#include "app/OpenDialogTable.h"

const DialogTemplate& OpenDialogTemplate() {
    // The four labels share ID_STATICTEXT, so they cannot be told apart by id; a control the
    // program addresses needs an id of its own. The closing point places the dialog relative to
    // the client area of its parent, in dialog units that ToPixels converts.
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
