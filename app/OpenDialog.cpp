#include "app/OpenDialog.h"

#include "app/DirectoryListing.h"
#include "app/DumpApp.h"
#include "app/FileMessages.h"
#include "app/Helpers.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "resources/ControlIds.h"
#include "resources/DialogTables.h"
#include "view/DateTime.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <unistd.h>

namespace {

// Names and patterns as long as Linux paths may be.
constexpr int MaxPathChars = 4095;

std::string Bytes(const QString& s) {
    return QFile::encodeName(s).toStdString();
}
QString Text(const std::string& s) {
    return QFile::decodeName(s.c_str());
}

QStringList Names(const std::vector<std::string>& names, bool brackets) {
    QStringList out;
    for (const std::string& n : names)
        out << (brackets ? QStringLiteral("[%1]").arg(Text(n)) : Text(n));
    return out;
}

} // namespace

OpenDialog::OpenDialog(QWidget* parent, std::string& path)
    : Dialog(parent, OpenDialogTemplate()), FilePath(path) {
    SetupWindow();
}

void OpenDialog::SetupWindow() {
    ItemAs<QLineEdit>(ID_FNAME)->setMaxLength(MaxPathChars);
    for (int list : {ID_FLIST, ID_DLIST})
        Item(list)->installEventFilter(this);
    PathName = Text(FilePath).left(MaxPathChars);
    if (!UpdateListBoxes()) {
        PathName = QStringLiteral("*");
        UpdateListBoxes();
    }
    SelectFileName();
}

bool OpenDialog::UpdateListBoxes() {
    std::string dir, pattern;
    SplitPath(Bytes(PathName), dir, pattern);
    if (pattern.empty())
        pattern = "*";
    DirectoryListing listing;
    if (!ListDirectory(dir, pattern, listing) || chdir(listing.Directory.c_str()) != 0)
        return false;
    InListUpdate = true;
    SetItems(ID_FLIST, Names(listing.Files, false));
    SetItems(ID_DLIST, Names(listing.Directories, true));
    InListUpdate = false;
    SetItemText(ID_FPATH, Text(listing.Directory));
    FileSpec = Text(pattern);
    PathName = FileSpec;
    UpdateFileName();
    return true;
}

void OpenDialog::UpdateFileName() {
    SetItemText(ID_FNAME, PathName);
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
    if (PathName.isEmpty() || !GetFileStatus(Bytes(PathName), status)) {
        SetItemText(ID_FINFO, QString());
        return;
    }
    const FileDateTime when = ToFileDateTime(status.LastWrite);
    const IntlSettings& intl = App->Intl;
    const std::string text = std::to_string(status.Size) + (status.Size == 1 ? " byte" : " bytes") +
                             "\n" + FormatDate(when, intl.ShortDateFmt) + " " +
                             FormatTime(when, intl.TimeSep, intl.AmText, intl.PmText,
                                        intl.TimeFormat, intl.TimeLeadZero);
    SetItemText(ID_FINFO, QString::fromStdString(text));
}

QString OpenDialog::Selected(int listId) const {
    const int row = CurrentIndex(listId);
    const QStringList items = Items(listId);
    return row >= 0 && row < items.size() ? items[row] : QString();
}

void OpenDialog::Notify(int id, Notification what) {
    switch (id) {
    case ID_FNAME:
        if (what == Notification::Changed) {
            PathName = ItemText(ID_FNAME);
            ShowFileInfo();
            EnableItem(ID_OK, !PathName.isEmpty());
        }
        return;
    case ID_FLIST:
        if (InListUpdate || Selected(ID_FLIST).isEmpty())
            return;
        PathName = Selected(ID_FLIST);
        UpdateFileName();
        if (what == Notification::DoubleClicked && CanClose())
            accept();
        return;
    case ID_DLIST: {
        const QString entry = Selected(ID_DLIST);
        if (InListUpdate || entry.isEmpty())
            return;
        // Folders show in brackets; the name is what is between them.
        PathName = entry.mid(1, entry.size() - 2) + QLatin1Char('/') + FileSpec;
        if (what != Notification::DoubleClicked)
            UpdateFileName();
        else if (!UpdateListBoxes())
            MessageBeep(0);
        return;
    }
    default: Dialog::Notify(id, what);
    }
}

bool OpenDialog::CanClose() {
    const QString typed = ItemText(ID_FNAME).left(MaxPathChars);
    PathName = QDir::cleanPath(QDir::current().absoluteFilePath(typed));
    if (typed.endsWith(QLatin1Char('/')) && !PathName.endsWith(QLatin1Char('/')))
        PathName += QLatin1Char('/');
    const qsizetype length = PathName.size();
    if (PathName.endsWith(QLatin1Char('/')) || HasWildcard(Bytes(PathName)) ||
        Item(ID_DLIST)->hasFocus()) {
        if (PathName.endsWith(QLatin1Char('/')))
            PathName += FileSpec;
        if (!UpdateListBoxes()) {
            MessageBeep(0);
            SelectFileName();
        }
        return false;
    }
    PathName += QLatin1Char('/') + FileSpec;
    if (UpdateListBoxes())
        return false; // it named a folder, which the dialog now shows
    PathName.truncate(length);
    // Linux names are case sensitive, and a name without an extension is taken as it is.
    FilePath = Bytes(PathName);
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
            const QSignalBlocker quiet(list);
            list->clearSelection();
            list->setCurrentRow(-1);
        }
    return Dialog::eventFilter(watched, event);
}
