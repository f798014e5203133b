/*
 * Holds the layouts of seven dialogs as constant tables from which a Dialog is built. A table
 * gives a name, a caption, width and height, the controls and a DialogPoint; a control gives id,
 * kind, caption, x, y, width and height, then style flags and a digit count where needed. Each
 * function builds its table on the first call and answers the same object afterwards, so its
 * address can be kept. Fixed captions share ID_STATICTEXT, so a control that must be found by id
 * needs one of its own.
 */
#include "resources/DialogTables.h"

#include "core/ControlIds.h"
#include "core/HexlarkVersion.h"

#include <string>

namespace {

// The box keeps its classic form: the version is major.minor, the release the patch level.
const char* AboutVersionText() {
    // Static because the About table keeps a bare pointer into this string, which would dangle if
    // the string were a local. Version 1.2.3 would read "Hexlark Version 1.2 Release 3".
    static const std::string text = "Hexlark Version " + std::to_string(HexlarkVersionMajor) + "." +
                                    std::to_string(HexlarkVersionMinor) + " Release " +
                                    std::to_string(HexlarkVersionPatch);
    return text.c_str();
}

} // namespace

// The name, folder and file details stand in the upper part, with the two lists side by side
// below. The folder line and the details start empty, as their text depends on what is being
// listed or named.
const DialogTemplate& OpenDialogTemplate() {
    // The lists start at 44 and are 70 high, which makes 114, the dialog's full height: a taller
    // list needs a taller dialog. Across, the file list ends at 3 + 74 = 77, the folder list runs
    // from 87 to 161 and the buttons start at 174. The name "32512" is OpenDialogId written as
    // text.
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

// The first font button is wider than its classic size: the desktop's dialog font needs
// the room.
const DialogTemplate& PrefDialogTemplate() {
    using K = ControlKind;
    // A new row has to push down everything below it, and the height of 160 with it. The group box
    // spans 5 to 192 across and 6 to 30 down, and must go on enclosing the three font buttons, the
    // last of which ends at 131 + 59 = 190. Each number field sits at 108 between two captions, so
    // the row reads as a sentence. Mnemonics are unique within the table, so Highlight uses G
    // because H belongs to the hex offsets.
    static const DialogTemplate dialog = {
        "PREF",
        "Hexlark Preferences",
        197,
        160,
        {
            {ID_PREFSYSTEM, K::RadioButton, "&ANSI System", 11, 15, 59, 12, CS_GROUP | CS_TABSTOP},
            {ID_PREFCOURIER, K::RadioButton, "A&NSI Courier", 72, 15, 55, 12},
            {ID_PREFTERMINAL, K::RadioButton, "&OEM Terminal", 131, 15, 59, 12},
            {ID_PREFHEXOFFSETS, K::CheckBox, "Offsets in &Hex", 12, 36, 76, 13},
            {ID_PREFLCHEX, K::CheckBox, "&Lowercase Hex", 117, 36, 72, 13},
            {ID_PREFSTAYTILED, K::CheckBox, "Stay &Tiled", 12, 50, 60, 12},
            {ID_PREFMULTISCROLL, K::CheckBox, "&Multi-Scroll", 117, 50, 68, 12},
            {ID_PREFAUTOREFRESH, K::CheckBox, "Auto-&Refresh", 12, 64, 68, 11},
            {ID_PREFFILLWINDOW, K::CheckBox, "&Fill Window", 117, 64, 68, 12},
            // The later options take a row of their own; what follows moves down by it.
            {ID_PREFHIGHLIGHT, K::CheckBox, "Hi&ghlight Changes", 12, 78, 90, 12},
            {ID_PREFFOLLOWEND, K::CheckBox, "Follow &End of File", 117, 78, 78, 12},
            // Both fields take numbers up to 65535.
            {ID_PREFINTERVAL, K::Edit, "", 108, 95, 25, 12, CS_TABSTOP | CS_CENTER, 5},
            {ID_PREFCAPTURE, K::Edit, "", 108, 114, 25, 12, CS_TABSTOP, 5},
            {ID_OK, K::DefPushButton, "&Save", 43, 137, 40, 16},
            {ID_CANCEL, K::PushButton, "&Cancel", 115, 137, 44, 16},
            {ID_STATICTEXT, K::Static, "milliseconds.", 138, 97, 45, 9, CS_NONE},
            {ID_STATICTEXT, K::GroupBox, "Default Font", 5, 6, 187, 24, CS_NONE},
            {ID_STATICTEXT, K::Static, "Auto-Refresh Interval =", 8, 97, 76, 9, CS_NONE},
            {ID_STATICTEXT, K::Static, "characters.", 138, 116, 45, 9, CS_NONE},
            {ID_STATICTEXT, K::Static, "Differences Capture Range =", 7, 116, 96, 9, CS_NONE},
        },
        DialogPoint{34, 33},
    };
    return dialog;
}

const DialogTemplate& AboutDialogTemplate() {
    using K = ControlKind;
    // The button is centred: 67 plus half of 31 is 82.5, half the dialog's 165. The notice ends at
    // 77 + 19 = 96, just inside the height of 98, so a third line would need a taller dialog.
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

// The caption and both text lines start empty for the running operation to fill. Cancel is the
// only button and also the default one.
const DialogTemplate& AbortDialogTemplate() {
    // The controls share a centre near 57, half the width of 114: the button at 41 + 16, the
    // number at 30 + 27. A change of width should move all three.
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

// A drop-down combo box is as tall as its edit field here; its list opens below it.
const DialogTemplate& FindDialogTemplate() {
    // The four starting points form one set of radio buttons, opened by CS_GROUP on the first; a
    // button added to the set goes after it without that flag. The "Search From" box spans 9 to
    // 221, and the widest button ends at 116 + 102 = 218. B already serves "Beginning of File", so
    // the backward choice uses P.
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

// The offset label has an id of its own, unlike fixed captions, so its text can be replaced; the
// table supplies the decimal wording.
const DialogTemplate& GotoDialogTemplate() {
    // The label reaches 9 + 78 = 87, past the buttons' left edge at 84. It clears them only
    // because it ends at 16 down and the OK button starts at 18.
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

// The radio button and the page line are wider than their classic sizes: the desktop's
// dialog font needs the room.
const DialogTemplate& PrintDialogTemplate() {
    // The range row reads from left to right: first field 85 to 125, "to" 128 to 136, second field
    // 138 to 178, radix mark 182 to 200, close to the width of 203. "Printout will occupy" ends at
    // 79 and the page count starts at 80, so with a text such as "3 pages." the two read as one
    // sentence. Printer, file, page count, radix and character set start empty, and the spacing
    // test passes over labels without text, so check their room by hand when moving them.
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
