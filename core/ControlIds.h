#pragma once
// Control ids of the dialogs. OK and Cancel are ID_OK and ID_CANCEL of every dialog.

enum OpenDialogControl : int {
    ID_FNAME = 100, // the file name or pattern being typed
    ID_FPATH = 101, // the folder being listed
    ID_FLIST = 102, // the files matching the pattern
    ID_DLIST = 103, // the subfolders
    ID_FINFO = 104, // size and date of the named file
};

// The progress dialog's two texts: what is being done, and where it has got to.
enum AbortDialogControl : int {
    ID_ABORTLABEL = 101,
    ID_ABORTNUMBER = 102,
};

// The Go To dialog: the offset and its label, which names the radix.
enum GotoDialogControl : int {
    ID_OFFSETLABEL = 300,
    ID_OFFSET = 311,
};

// The Find dialog's pattern, as text and as hexadecimal digits, with their labels.
enum FindDialogControl : int {
    ID_TEXTLABEL = 104,
    ID_HEXLABEL = 105,
    ID_FINDTEXT = 411,
    ID_FINDHEX = 412,
    ID_MATCHCASE = 415,
};

// The "Search From" choices of the Find dialog, by control id.
enum FindFromId : int {
    FF_BEGINNING = 416,
    FF_CURRENTFORWARD = 417,
    FF_END = 418,
    FF_CURRENTBACKWARD = 419,
};

// The Print dialog's range choices, by control id.
enum PrintRangeId : int { PR_VISIBLE = 101, PR_WHOLEFILE = 102, PR_RANGE = 103 };

// The Print dialog's other controls.
enum PrintDialogControl : int {
    ID_PRINTFROM = 108,    // the first offset of range 103
    ID_PRINTTO = 109,      // its last offset
    ID_PRINTER = 111,      // "... printer on ..."
    ID_PRINTCHARSET = 112, // the character set of the printout
    ID_PRINTPAGES = 114,   // "N pages."
    ID_PRINTFILE = 115,    // the file's name
    ID_PRINTRADIX = 117,   // "(hex)" or "(dec)"
};

enum PrefDialogControl : int {
    ID_PREFSYSTEM = 101, // the default font choices
    ID_PREFCOURIER = 102,
    ID_PREFTERMINAL = 103,
    ID_PREFLCHEX = 104,
    ID_PREFSTAYTILED = 105,
    ID_PREFMULTISCROLL = 106,
    ID_PREFAUTOREFRESH = 107,
    ID_PREFINTERVAL = 108,
    ID_PREFHEXOFFSETS = 109,
    ID_PREFCAPTURE = 110,
    ID_PREFFILLWINDOW = 111,
    ID_PREFHIGHLIGHT = 117,
    ID_PREFFOLLOWEND = 118,
};

enum AboutDialogControl : int {
    ID_ABOUTVERSION = 102,
    ID_ABOUTPURPOSE = 103,
    ID_ABOUTNOTICE = 104,
};
