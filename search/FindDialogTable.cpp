/*
 * Describes the Find dialog's controls as data, in one table that FindDialog's constructor hands
 * to the Dialog base class.
 */
#include "search/FindDialogTable.h"

// A drop-down combo box is as tall as its edit field here; its list opens below it.
const DialogTemplate& FindDialogTemplate() {
    // Built on the first call and shared by later ones. The two group boxes have the same id,
    // ID_STATICTEXT, so code cannot tell them apart by it. The letters after & differ from row to
    // row, so that each Alt key means one control; a changed caption has to keep that.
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
        DialogPoint{-18, 50},
    };
    return dialog;
}
