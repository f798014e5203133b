/*
 * Composes the About box's table on the first call and returns a reference to that one object from
 * then on. The version line is put together from the numeric version constants; the other texts
 * are literals.
 */
#include "app/AboutDialogTable.h"

#include "core/HexlarkVersion.h"

#include <string>

namespace {

// The box keeps its classic form: the version is major.minor, the release the patch level.
const char* AboutVersionText() {
    // Static, so that the pointer from c_str() outlives this call. With 0, 1 and 0 the text is
    // "Hexlark Version 0.1 Release 0".
    static const std::string text = "Hexlark Version " + std::to_string(HexlarkVersionMajor) + "." +
                                    std::to_string(HexlarkVersionMinor) + " Release " +
                                    std::to_string(HexlarkVersionPatch);
    return text.c_str();
}

} // namespace

const DialogTemplate& AboutDialogTemplate() {
    using K = ControlKind;
    // AboutVersionText() runs once, while this is initialized.
    static const DialogTemplate dialog = {
        "ABOUT",
        "About Hexlark",
        165,
        98,
        {
            {ID_OK, K::DefPushButton, "&OK", 67, 52, 31, 15},
            {ID_ABOUTVERSION, K::Static, AboutVersionText(), 36, 8, 127, 10, CS_CENTER},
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
