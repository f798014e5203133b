#include "settings/EncodingDialogTable.h"

const DialogTemplate& EncodingDialogTemplate() {
    static const DialogTemplate dialog = {
        "ENCODING",
        "Text Encoding",
        236,
        160,
        {
            {ID_STATICTEXT, ControlKind::Static, "&Filter:", 8, 9, 30, 10, CS_NONE},
            {ID_ENCFILTER, ControlKind::Edit, "", 40, 7, 140, 12},
            {ID_ENCLIST, ControlKind::ListBox, "", 8, 26, 172, 126},
            {ID_OK, ControlKind::DefPushButton, "&OK", 192, 7, 36, 16},
            {ID_CANCEL, ControlKind::PushButton, "&Cancel", 192, 29, 36, 16},
        },
    };
    return dialog;
}
