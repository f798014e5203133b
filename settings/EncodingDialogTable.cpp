/*
 * Describes the dialog's controls in one static table, built on the first call and shared by later
 * ones, so the returned reference stays valid after the function ends.
 */
#include "settings/EncodingDialogTable.h"

const DialogTemplate& EncodingDialogTemplate() {
    static const DialogTemplate dialog = {
        "ENCODING",
        "Text Encoding",
        320,
        160,
        {
            {ID_STATICTEXT, ControlKind::Static, "&Filter:", 8, 9, 30, 10, CS_NONE},
            {ID_ENCFILTER, ControlKind::Edit, "", 40, 7, 224, 12},
            {ID_ENCLIST, ControlKind::ListBox, "", 8, 26, 256, 126},
            {ID_OK, ControlKind::DefPushButton, "&OK", 276, 7, 36, 16},
            {ID_CANCEL, ControlKind::PushButton, "&Cancel", 276, 29, 36, 16},
        },
    };
    return dialog;
}
