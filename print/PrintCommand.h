#pragma once
// File > Print...: the Print dialog, then the print job on the default printer.

#include "print/PrintDialog.h"

class DumpWindow;
class QWidget;

class PrintCommand {
public:
    // The frame is disabled while the job runs and owns its progress dialog.
    explicit PrintCommand(QWidget* frame) : Frame(frame) {}

    void Run(DumpWindow& window);

private:
    void RunPrintJob(DumpWindow& window);

    QWidget* Frame;
    PrintState State;
};
