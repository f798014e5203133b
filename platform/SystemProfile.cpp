/*
 * Makes the device string from the default printer, or takes it from the seam when a test has set
 * one, in which case the print system is not asked at all.
 */
#include "platform/SystemProfile.h"

#include <QPrinterInfo>
#include <algorithm>

SystemProfileSeam& SystemProfile() {
    static SystemProfileSeam seam;
    return seam;
}

namespace {

std::string WithoutCommas(std::string part) {
    // A name such as "Laser, upstairs" becomes "Laser upstairs", so the joined value has exactly
    // two commas.
    part.erase(std::remove(part.begin(), part.end(), ','), part.end());
    return part;
}

} // namespace

ProfileDevice ReadProfileDevice() {
    if (SystemProfile().Device)
        return {SystemProfile().Device(), std::nullopt};
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty())
        return {};
    const QString location = info.location();
    SystemPrinter printer{info.printerName().toStdString(), info.makeAndModel().toStdString(),
                          location.isEmpty() ? std::string("CUPS") : location.toStdString()};
    std::string value = WithoutCommas(printer.Name) + ',' + WithoutCommas(printer.Driver) + ',' +
                        WithoutCommas(printer.Port);
    // The printer is moved out only now, after the value has been built from its names.
    return {std::move(value), std::move(printer)};
}
