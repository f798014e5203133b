/*
 * Builds the dialog's table once, on the first call, and hands every caller the same constant
 * object, so references to it stay good.
 */
#include "widgets/AbortDialogTable.h"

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
        DialogPoint{88, 65},
    };
    return dialog;
}
