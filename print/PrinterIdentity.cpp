#include "print/PrinterIdentity.h"

bool ParsePrinterDevice(std::string_view value, PrinterIdentity& printer) {
    printer = {};
    // The profile is read into a buffer of 256 characters.
    value = value.substr(0, 255);
    const std::size_t first = value.find(',');
    if (value.empty() || first == value.npos)
        return false;
    printer.Device = value.substr(0, first);
    printer.Description = printer.Device;
    const std::size_t second = value.find(',', first + 1);
    if (second == value.npos)
        return false;
    printer.Driver = value.substr(first + 1, second - first - 1);
    printer.Port = value.substr(second + 1);
    printer.Description += " printer on " + printer.Port;
    return true;
}
