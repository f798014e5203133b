#pragma once
// The Go To dialog: a file offset in the radix of the Hex Offsets option, with the
// history of this run's offsets. OK checks it against the file's size; Offset() is then
// the one chosen, which the Go To command takes.

#include "core/Helpers.h"
#include "platform/Dialog.h"
#include "search/GotoDialogTable.h"
#include "search/History.h"

#include <QComboBox>
#include <array>

class ScreenFonts;
class ViewOptions;

// This run's Go To offsets.
struct GotoState {
    std::array<Long, HistorySize> GotoHistory{};
    int GotoLast = -1;
    int GotoCurrent = 0;

    void Add(Long offset) { AddToHistory(GotoHistory, GotoLast, GotoCurrent, offset); }
};

// The message for an offset at or past the end of the file, shown as it was given; with
// a name, of that file, for a message that need not be about the window in front.
void ShowBeyondEnd(QWidget* owner, const QString& offset, const QString& file = {});

class GotoDialog : public Dialog {
    Q_OBJECT
public:
    // fileSize as the window last recorded it; digits is its offset column's width. The
    // list shows history, in the system font of fonts.
    GotoDialog(QWidget* parent, Long fileSize, int digits, const GotoState& history,
               const ViewOptions& options, const ScreenFonts& fonts);

    // After OK: the offset chosen.
    Long Offset() const { return Chosen; }

protected:
    void Notify(int id, Notification what) override;
    bool CanClose() override;

private:
    void SetupWindow(const ScreenFonts& fonts);
    void OffsetChanged();
    QComboBox* Combo() const { return ItemAs<QComboBox>(ID_OFFSET); }

    const Long FileSize;
    const int Digits;
    const GotoState& History;
    const ViewOptions& Options;
    Long Chosen = 0;
    bool Updating = false;
};
