#pragma once
// The default printer as the system profile names it, "device,driver,port", and as the
// print system does where the value's form loses part of a name.

#include <string>
#include <string_view>

struct PrinterIdentity {
    std::string Device;
    std::string Driver;
    std::string Port;
    // The device, " printer on " and the port; the device alone when there is no port.
    std::string Description;
};

// Splits a "device" value at its first two commas; the port keeps any further comma and
// no blank is trimmed. False for an empty value or one without two commas.
bool ParsePrinterDevice(std::string_view value, PrinterIdentity& printer);

// The identity of a printer as the print system names it, commas and all: the value's
// form is only what the parsing needs, while the job goes to the queue by its own name.
void NameAsTheSystemDoes(PrinterIdentity& printer, std::string_view device, std::string_view driver,
                         std::string_view port);
