#pragma once
// Opening the default printer for the Print dialog and the print job: the print
// system's default printer, its page measured in the print font.

#include "platform/SystemPrinter.h"
#include "print/PageGeometry.h"
#include "print/PrintContext.h"

#include <memory>
#include <string>

class QWidget;

struct OpenedPrinter {
    SystemPrinter Identity;
    std::unique_ptr<PrintContext> Context;
    PageMetrics Page;
    bool Oem = false;        // the printout is in the OEM character set
    std::string CharSetText; // "ANSI character set." or "OEM character set."
};

// Opens the printer for measuring or for printing, with the OEM font for a window that
// shows the OEM character set when the printer offers it; when it does not, the user is
// told once a run (oemWarned). On failure the message has been shown with owner as its
// parent, and nothing is left open.
bool OpenPrinter(bool forPrinting, QWidget* owner, bool ansiWindow, bool& oemWarned,
                 OpenedPrinter& printer);

// The message when the printer cannot be used: its description, without a beep.
void ShowUnableToPrint(QWidget* owner, const SystemPrinter& printer);
