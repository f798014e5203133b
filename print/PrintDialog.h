#pragma once
// The Print dialog: the lines visible in the window, the whole file or a range of
// offsets; the file, the default printer, the pages the printout will take and its
// character set. After Print, Range() is what the print job prints and Remembered() what
// the window keeps for its next Print.

#include "core/DumpState.h"
#include "core/Helpers.h"
#include "platform/Dialog.h"

class DumpWindow;
class ViewOptions;

// What the dialog leaves for the print job.
struct PrintState {
    Long From = 0; // both included
    Long To = 0;
    Long FileSize = 0; // when the dialog opened
    Long PageCount = 0;
    Long BytesPerPage = 0; // of the printer as the dialog measured it
};

class PrintDialog : public Dialog {
    Q_OBJECT
public:
    // oemWarned: whether the user was told this run that the printer has no OEM
    // characters; the dialog tells once and sets it.
    PrintDialog(DumpWindow& window, const ViewOptions& options, bool& oemWarned);

    // ID_OK when the user chose Print and the range passed the checks, else ID_CANCEL; the
    // dialog may end before it shows, when the file or the printer cannot be had.
    int Execute();

    const PrintState& Range() const { return State; }
    const PrintMemory& Remembered() const { return Memory; }

protected:
    void Notify(int id, Notification what) override;
    bool CanClose() override;

private:
    bool SetupWindow();
    void ApplyRange(PrintScope scope);
    void OffsetChanged(int id);
    void ShowPageCount();
    QString Text(Long offset) const;
    void OffsetError(const QString& text);

    DumpWindow& Window;
    const ViewOptions& Options;
    bool& OemWarned;
    PrintState State;
    PrintMemory Memory;
    bool Updating = false; // the program writes the offset fields
    bool Ready = false;
};
