#pragma once
// The one value of the system profile's [windows] section the program reads: "device",
// the default printer as "name,driver,port". Tests set it through the seam.

#include <functional>
#include <string>

// Built afresh from the print system on every call: the default queue's name, its make
// and model, and its location or "CUPS", with commas removed from the three. Empty when
// there is no default printer.
std::string ProfileDevice();

// The entry for a printer's three parts.
std::string DeviceEntry(std::string name, std::string driver, std::string port);

struct SystemProfileSeam {
    // When set, called instead of asking the print system.
    std::function<std::string()> Device;
};
SystemProfileSeam& SystemProfile();
