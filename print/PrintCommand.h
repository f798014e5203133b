#pragma once
// File > Print...: the Print dialog, then the print job on the default printer.

#include "print/PrintDialog.h"

class DumpWindow;
class QWidget;
class ViewOptions;

class PrintCommand {
public:
    // The frame is disabled while the job runs and owns its progress dialog.
    PrintCommand(QWidget* frame, const ViewOptions& options) : Frame(frame), Options(options) {}

    void Run(DumpWindow& window);

private:
    void RunPrintJob(DumpWindow& window, const PrintState& range);

    QWidget* Frame;
    const ViewOptions& Options;
    bool OemWarned = false; // the user was told the printer has no OEM characters
};
