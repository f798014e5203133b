/*
 * Finds the default printer through the seam's function when one is set, otherwise through Qt,
 * whose null or nameless answer becomes no printer.
 */
#include "platform/SystemPrinter.h"

#include <QPrinterInfo>

SystemPrinterSeam& SystemPrinters() {
    // One object for the whole run: what a test sets stays until it is cleared.
    static SystemPrinterSeam seam;
    return seam;
}

std::optional<SystemPrinter> DefaultPrinter() {
    if (SystemPrinters().Default)
        return SystemPrinters().Default();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty())
        return std::nullopt;
    const QString location = info.location();
    return SystemPrinter{info.printerName().toStdString(), info.makeAndModel().toStdString(),
                         location.isEmpty() ? std::string("CUPS") : location.toStdString()};
}
