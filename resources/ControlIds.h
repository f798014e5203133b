#pragma once
// Control ids of the dialogs. OK and Cancel are ID_OK and ID_CANCEL of every dialog.

enum OpenDialogControl : int {
    ID_FNAME = 100, // the file name or pattern being typed
    ID_FPATH = 101, // the folder being listed
    ID_FLIST = 102, // the files matching the pattern
    ID_DLIST = 103, // the subfolders
    ID_FINFO = 104, // size and date of the named file
};
