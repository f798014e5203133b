#pragma once
// The Go To dialog: a file offset in the radix of the Hex Offsets option, with the
// history of this run's offsets. OK checks it against the file's size.

#include "core/ControlIds.h"
#include "core/Helpers.h"
#include "platform/Dialog.h"

#include <QComboBox>

class GotoDialog : public Dialog {
    Q_OBJECT
public:
    // fileSize as the window last recorded it; digits is its offset column's width.
    GotoDialog(QWidget* parent, Long fileSize, int digits);

    // After OK: the offset chosen.
    Long Offset() const { return Chosen; }

protected:
    void Notify(int id, Notification what) override;
    bool CanClose() override;

private:
    void SetupWindow();
    void OffsetChanged();
    QComboBox* Combo() const { return ItemAs<QComboBox>(ID_OFFSET); }

    const Long FileSize;
    const int Digits;
    Long Chosen = 0;
    bool Updating = false;
};
