#pragma once
// The program's own file dialog: a name or pattern, the folder, its matching files and
// its subfolders, and the size and date of the file named.

#include "platform/Dialog.h"

#include <string>

class OpenDialog : public Dialog {
    Q_OBJECT
public:
    // FilePath holds the first pattern; after OK it holds the chosen file's full path.
    OpenDialog(QWidget* parent, std::string& FilePath);

    // Lists the folder and pattern of PathName; false when the folder cannot be read.
    bool UpdateListBoxes();

protected:
    void Notify(int id, Notification what) override;
    bool CanClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupWindow();
    void UpdateFileName();
    void SelectFileName();
    void ShowFileInfo();
    QString Selected(int listId) const;

    std::string& FilePath;
    QString PathName;
    QString FileSpec;
    bool InListUpdate = false;
};
