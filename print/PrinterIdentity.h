#pragma once
// The default printer as the system profile names it: "device,driver,port".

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
