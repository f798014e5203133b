/*
 * Finds the default printer, opens a context on it, settles the character set and measures the
 * page, in that order, since each step uses the one before. Failure to find or open the printer
 * shows a message and returns false with Context null. PrintSeams holds the one shared set of
 * hooks, and its Open hook, when set, replaces the real opening.
 */
#include "print/Printer.h"

#include "platform/MessageBox.h"
#include "print/PrintSeams.h"
#include "print/PrinterDescription.h"

PrintSeam& PrintSeams() {
    static PrintSeam seam;
    return seam;
}

namespace {

const QString PrintError = QStringLiteral("Hexlark: Print Error");

} // namespace

void ShowUnableToPrint(QWidget* owner, const SystemPrinter& printer) {
    // The one error shown without a beep.
    ShowError(owner,
              QStringLiteral("Unable to print on ") +
                  QString::fromStdString(PrinterDescription(printer)),
              PrintError, Sound::Silent);
}

bool OpenPrinter(bool forPrinting, QWidget* owner, bool ansiWindow, bool& oemWarned,
                 OpenedPrinter& printer) {
    // Drops whatever an earlier call left, so a failed call cannot leave an old context or a stale
    // Oem flag behind.
    printer = {};
    const std::optional<SystemPrinter> named = DefaultPrinter();
    if (!named) {
        ShowError(owner,
                  QStringLiteral("Cannot identify default printer. Choose a default printer in "
                                 "the desktop's printer settings, or with lpoptions -d followed "
                                 "by its name."),
                  PrintError);
        return false;
    }
    printer.Identity = *named;
    printer.Context = PrintSeams().Open ? PrintSeams().Open(printer.Identity, forPrinting)
                                        : OpenPrintContext(printer.Identity, forPrinting);
    if (!printer.Context) {
        ShowUnableToPrint(owner, printer.Identity);
        return false;
    }
    printer.CharSetText = "ANSI character set.";
    if (!ansiWindow) {
        if (printer.Context->SelectFont(true)) {
            printer.Oem = true;
            printer.CharSetText = "OEM character set.";
        } else if (!oemWarned) {
            // Falling back is not a failure: Oem stays false, the ANSI text set above stands, and
            // opening carries on.
            ShowWarning(owner,
                        QStringLiteral("The current combination of printer and printer driver does "
                                       "not offer the OEM character set in a fixed-pitch font. "
                                       "\n\nThe printout will use the ANSI character set instead."),
                        QStringLiteral("Hexlark: Print"));
            oemWarned = true;
        }
    }
    // Measured last, because SelectFont above may have changed the font whose metrics set the
    // page's grid.
    printer.Page = MeasurePage(printer.Context->Device(), printer.Context->FontMetrics());
    return true;
}
