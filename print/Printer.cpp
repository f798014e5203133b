#include "print/Printer.h"

#include "platform/MessageBox.h"
#include "platform/SystemProfile.h"
#include "print/PrintSeams.h"

PrintSeam& PrintSeams() {
    static PrintSeam seam;
    return seam;
}

namespace {

const QString PrintError = QStringLiteral("Hexlark: Print Error");

} // namespace

bool FindDefaultPrinter(PrinterIdentity& printer) {
    const ProfileDevice device = ReadProfileDevice();
    if (!ParsePrinterDevice(device.Value, printer))
        return false;
    if (const std::optional<SystemPrinter>& named = device.Printer)
        NameAsTheSystemDoes(printer, named->Name, named->Driver, named->Port);
    return true;
}

void ShowUnableToPrint(QWidget* owner, const PrinterIdentity& printer) {
    // The one error shown without a beep.
    ShowError(owner,
              QStringLiteral("Unable to print on ") + QString::fromStdString(printer.Description),
              PrintError, Sound::Silent);
}

bool OpenPrinter(bool forPrinting, QWidget* owner, bool ansiWindow, bool& oemWarned,
                 OpenedPrinter& printer) {
    printer = {};
    if (!FindDefaultPrinter(printer.Identity)) {
        ShowError(owner,
                  QStringLiteral("Cannot identify default printer. Choose a default printer in "
                                 "the desktop's printer settings, or with lpoptions -d followed "
                                 "by its name."),
                  PrintError);
        return false;
    }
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
            ShowWarning(owner,
                        QStringLiteral("The current combination of printer and printer driver does "
                                       "not offer the OEM character set in a fixed-pitch font. "
                                       "\n\nThe printout will use the ANSI character set instead."),
                        QStringLiteral("Hexlark: Print"));
            oemWarned = true;
        }
    }
    printer.Page = MeasurePage(printer.Context->Device(), printer.Context->FontMetrics());
    return true;
}
