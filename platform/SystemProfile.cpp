#include "platform/SystemProfile.h"

#include <QPrinterInfo>
#include <algorithm>

SystemProfileSeam& SystemProfile() {
    static SystemProfileSeam seam;
    return seam;
}

std::string DeviceEntry(std::string name, std::string driver, std::string port) {
    for (std::string* part : {&name, &driver, &port})
        part->erase(std::remove(part->begin(), part->end(), ','), part->end());
    return name + "," + driver + "," + port;
}

std::string ProfileDevice() {
    if (SystemProfile().Device)
        return SystemProfile().Device();
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull() || printer.printerName().isEmpty())
        return {};
    const QString location = printer.location();
    return DeviceEntry(printer.printerName().toStdString(), printer.makeAndModel().toStdString(),
                       location.isEmpty() ? std::string("CUPS") : location.toStdString());
}
