/*
 * Describes the Go To dialog as a table built on the first call and shared by later ones; the
 * label's text here is replaced by GotoDialog::SetupWindow to suit the radix.
 */
#include "search/GotoDialogTable.h"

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
        DialogPoint{67, 59},
    };
    return dialog;
}
