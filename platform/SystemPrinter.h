#pragma once
// The default printer of the print system, by its names. Tests set it through the seam.

#include <functional>
#include <optional>
#include <string>

// A printer as the print system names it, each name whole, commas and all.
struct SystemPrinter {
    std::string Name;   // the queue, exactly as the print system knows it
    std::string Driver; // its make and model
    std::string Port;   // its location, or "CUPS" when it has none
};

// Asked afresh on every call; none when the print system has no default printer.
std::optional<SystemPrinter> DefaultPrinter();

struct SystemPrinterSeam {
    // When set, called instead of asking the print system.
    std::function<std::optional<SystemPrinter>()> Default;
};
SystemPrinterSeam& SystemPrinters();
