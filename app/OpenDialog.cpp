/*
 * Runs the file dialog as a loop around PathName: it is split into folder and pattern, the folder
 * is listed, and the pattern goes back into the name field. Notify turns typing and list choices
 * into a new PathName, and CanClose decides whether OK moves to a folder, filters or opens a file.
 * Listing a folder also makes it the process's current directory, so the bare names in the lists
 * resolve there. InListUpdate and InFieldWrite mark changes made by the program, so that Notify
 * does not take them for the user's.
 */
#include "app/OpenDialog.h"

#include "app/DirectoryListing.h"
#include "app/OpenDialogTable.h"
#include "core/File.h"
#include "core/Helpers.h"
#include "core/IntlSettings.h"
#include "platform/MessageBox.h"
#include "view/DateTime.h"
#include "view/FileMessages.h"

#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names and patterns as long as Linux paths may be.

QString Text(const std::string& s) {
    // For display only: bytes that are not valid text may not survive the conversion, so a name
    // must not be rebuilt from what this returns.
    return QFile::decodeName(s.c_str());
}

} // namespace

OpenDialog::OpenDialog(QWidget* parent, std::string& path, const IntlSettings& intl)
    : Dialog(parent, OpenDialogTemplate()), FilePath(path), Intl(intl) {
    SetupWindow();
}

void OpenDialog::SetupWindow() {
    ItemAs<QLineEdit>(ID_FNAME)->setMaxLength(static_cast<int>(MaxPathLength));
    for (int list : {ID_FLIST, ID_DLIST})
        Item(list)->installEventFilter(this);
    PathName = FilePath.substr(0, MaxPathLength);
    // If the given folder cannot be listed, the dialog starts with all files of the current
    // directory.
    if (!UpdateListBoxes()) {
        PathName.assign(1, '*');
        UpdateListBoxes();
    }
    SelectFileName();
}

bool OpenDialog::UpdateListBoxes() {
    std::string dir, pattern;
    SplitPath(PathName, dir, pattern);
    if (pattern.empty())
        pattern = '*';
    DirectoryListing listing;
    // Nothing shown and no member has changed up to here, so after a failure the old listing
    // stands and PathName still holds what was tried. CanClose relies on that.
    if (!ListDirectory(dir, pattern, listing) || chdir(listing.Directory.c_str()) != 0)
        return false;
    InListUpdate = true;
    Fill(ID_FLIST, listing.Files, false);
    Fill(ID_DLIST, listing.Directories, true);
    InListUpdate = false;
    SetItemText(ID_FPATH, Text(listing.Directory));
    FileSpec = pattern;
    PathName = FileSpec;
    UpdateFileName();
    return true;
}

void OpenDialog::Fill(int listId, const std::vector<std::string>& names, bool brackets) {
    auto* list = ItemAs<QListWidget>(listId);
    list->clear();
    for (const std::string& name : names) {
        auto* item =
            new QListWidgetItem(brackets ? QStringLiteral("[%1]").arg(Text(name)) : Text(name));
        item->setData(Qt::UserRole, QByteArray::fromStdString(name));
        list->addItem(item);
    }
}

std::string OpenDialog::Selected(int listId) const {
    const QList<QListWidgetItem*> items = ItemAs<QListWidget>(listId)->selectedItems();
    return items.isEmpty() ? std::string()
                           : items.front()->data(Qt::UserRole).toByteArray().toStdString();
}

void OpenDialog::SetField(const std::string& bytes) {
    // Set before the text, because the change notification that the text raises copies FieldBytes
    // into PathName.
    FieldBytes = bytes;
    InFieldWrite = true;
    SetItemText(ID_FNAME, Text(bytes));
    InFieldWrite = false;
}

void OpenDialog::UpdateFileName() {
    SetField(PathName);
    ItemAs<QLineEdit>(ID_FNAME)->selectAll();
    ShowFileInfo();
}

void OpenDialog::SelectFileName() {
    auto* field = ItemAs<QLineEdit>(ID_FNAME);
    field->selectAll();
    field->setFocus();
}

void OpenDialog::ShowFileInfo() {
    FileStatus status;
    if (PathName.empty() || !GetFileStatus(ExpandHome(PathName), status)) {
        SetItemText(ID_FINFO, QString());
        return;
    }
    const FileDateTime when = ToFileDateTime(status.LastWrite);
    const std::string text = std::to_string(status.Size) + (status.Size == 1 ? " byte" : " bytes") +
                             "\n" + FormatDate(when, Intl.ShortDateFmt) + " " +
                             FormatTime(when, Intl.TimeSep, Intl.AmText, Intl.PmText,
                                        Intl.TimeFormat, Intl.TimeLeadZero);
    SetItemText(ID_FINFO, QString::fromStdString(text));
}

void OpenDialog::Notify(int id, Notification what) {
    switch (id) {
    case ID_FNAME:
        if (what == Notification::Changed) {
            // What the user types is text; what the program writes keeps its bytes.
            if (!InFieldWrite)
                FieldBytes = QFile::encodeName(ItemText(ID_FNAME)).toStdString();
            PathName = FieldBytes;
            ShowFileInfo();
            EnableItem(ID_OK, !PathName.empty());
        }
        return;
    case ID_FLIST:
        // The selection is also empty when a list has just been cleared, and that must not wipe
        // the typed name.
        if (InListUpdate || Selected(ID_FLIST).empty())
            return;
        PathName = Selected(ID_FLIST);
        UpdateFileName();
        if (what == Notification::DoubleClicked && CanClose())
            accept();
        return;
    case ID_DLIST: {
        const std::string folder = Selected(ID_DLIST);
        if (InListUpdate || folder.empty())
            return;
        PathName = folder + "/" + FileSpec;
        if (what != Notification::DoubleClicked)
            UpdateFileName();
        else if (!UpdateListBoxes())
            Beep();
        return;
    }
    default: Dialog::Notify(id, what);
    }
}

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

} // namespace

// Returns true only for a file that opens. A trailing slash, a pattern or the focus in the folder
// list leads to a new listing; any other name is tried as a folder first and as a file after that.
bool OpenDialog::CanClose() {
    const std::string typed = ExpandHome(FieldBytes.substr(0, MaxPathLength));
    PathName = FullPath(typed);
    // The trailing slash marks a folder, as in "../", so it is put back if FullPath dropped it.
    if (typed.ends_with('/') && !PathName.ends_with('/'))
        PathName += '/';
    const std::size_t length = PathName.size();
    // Wildcards count only in the name; a name that exists, as one chosen from a list
    // does, is that file or folder whatever its characters.
    std::string folder, name;
    SplitPath(PathName, folder, name);
    const bool pattern = HasWildcard(name) && !Exists(PathName);
    if (PathName.ends_with('/') || pattern || Item(ID_DLIST)->hasFocus()) {
        if (PathName.ends_with('/'))
            PathName += FileSpec;
        if (!UpdateListBoxes()) {
            Beep();
            SelectFileName();
        }
        return false;
    }
    PathName += "/" + FileSpec;
    if (UpdateListBoxes())
        return false; // it named a folder, which the dialog now shows
    PathName.resize(length);
    // Linux names are case sensitive, and a name without an extension is taken as it is.
    FilePath = PathName;
    // Opened just as a test; the caller receives the path, not the open file.
    ReadOnlyFile file;
    if (file.Open(FilePath))
        return true;
    ShowCannotOpen(this, FilePath);
    return false;
}

// A list that loses the focus drops its selection.
bool OpenDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        if (auto* list = qobject_cast<QListWidget*>(watched)) {
            // Keeps the list from signalling the cleared selection as if the user had chosen
            // something.
            const QSignalBlocker quiet(list);
            list->clearSelection();
            list->setCurrentRow(-1);
        }
    return Dialog::eventFilter(watched, event);
}
