#pragma once
// The Text Encoding dialog: the offered encodings, narrowed as the filter is typed, the
// window's own selected. After OK, Chosen() is the one picked, which the command applies.

#include "platform/Dialog.h"

#include <string>
#include <vector>

class QListWidget;

class EncodingDialog : public Dialog {
    Q_OBJECT
public:
    // current is the window's encoding; empty for the font's own set.
    EncodingDialog(QWidget* parent, const std::string& current);

    const std::string& Chosen() const { return Picked; }

protected:
    void Notify(int id, Notification what) override;
    bool CanClose() override;

private:
    void Fill();
    QListWidget* List() const;

    std::string Picked;
    std::vector<std::string> Shown; // the names of the list's rows
};
