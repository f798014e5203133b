/*
 * Fills a PrinterIdentity either from a "device,driver,port" text or from names given one by one,
 * and composes the same form of description in both cases.
 */
#include "print/PrinterIdentity.h"

namespace {

constexpr std::string_view On = " printer on ";

} // namespace

bool ParsePrinterDevice(std::string_view value, PrinterIdentity& printer) {
    // Cleared first, so a failure leaves only what was parsed before it: "PDF,CUPS-PDF" keeps
    // Device and Description, but no Driver.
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
    // The Port must be set before this line, as the description ends with it.
    printer.Description.append(On).append(printer.Port);
    return true;
}

void NameAsTheSystemDoes(PrinterIdentity& printer, std::string_view device, std::string_view driver,
                         std::string_view port) {
    printer.Device = device;
    printer.Driver = driver;
    printer.Port = port;
    printer.Description = printer.Device;
    printer.Description.append(On).append(printer.Port);
}
