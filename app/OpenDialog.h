#pragma once
// The program's own file dialog: a name or pattern, the folder, its matching files and
// its subfolders, and the size and date of the file named.

#include "platform/Dialog.h"

#include <string>
#include <vector>

struct IntlSettings;

class OpenDialog : public Dialog {
    Q_OBJECT
public:
    // FilePath holds the first pattern; after OK it holds the chosen file's full path. The
    // file's date and time show in the formats of intl.
    OpenDialog(QWidget* parent, std::string& FilePath, const IntlSettings& intl);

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
    // Names are bytes on Linux, and not every name is valid text: the lists and the field
    // keep the bytes they stand for beside what they show.
    void Fill(int listId, const std::vector<std::string>& names, bool brackets);
    std::string Selected(int listId) const;
    void SetField(const std::string& bytes);

    std::string& FilePath;
    const IntlSettings& Intl;
    std::string PathName;
    std::string FileSpec;
    std::string FieldBytes; // what the name field stands for
    bool InFieldWrite = false;
    bool InListUpdate = false;
};
