/*
 * Describes the Print dialog as data: its title, size and position, and a row for each control
 * with its id, kind, text and place. The controls with empty text are filled in by PrintDialog
 * during its setup, which finds them by id, so an id changed here must change there too.
 */
#include "print/PrintDialogTable.h"

// The radio button and the page line are wider than their classic sizes: the desktop's
// dialog font needs the room.
const DialogTemplate& PrintDialogTemplate() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Two labels share ID_STATICTEXT, so that id cannot single out a control.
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
        DialogPoint{46, 35},
    };
    return dialog;
}
