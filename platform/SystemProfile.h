#pragma once
// The one value of the system profile's [windows] section the program reads: "device",
// the default printer as "name,driver,port". Tests set it through the seam.

#include <functional>
#include <optional>
#include <string>

// The default printer as the print system names it.
struct SystemPrinter {
    std::string Name;   // the queue, exactly as the print system knows it
    std::string Driver; // its make and model
    std::string Port;   // its location, or "CUPS" when it has none
};

struct ProfileDevice {
    // "name,driver,port"; empty when there is no default printer.
    std::string Value;
    // The printer the value was made from, with its names as they are: the value cannot
    // hold their commas. None when the seam gave the value.
    std::optional<SystemPrinter> Printer;
};

// Built afresh from the print system on every call. The value holds the printer's three
// names with their commas removed, since it is split at commas.
ProfileDevice ReadProfileDevice();

struct SystemProfileSeam {
    // When set, called instead of asking the print system.
    std::function<std::string()> Device;
};
SystemProfileSeam& SystemProfile();
