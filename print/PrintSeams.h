#pragma once
// What tests replace of printing: the printer itself, the clock of the page header, and
// whether the terminal face can be had.

#include <ctime>
#include <functional>
#include <memory>

class PrintContext;
struct SystemPrinter;

struct PrintSeam {
    // When set, opens the printer instead of the print system.
    std::function<std::unique_ptr<PrintContext>(const SystemPrinter&, bool forPrinting)> Open;
    std::function<std::time_t()> Clock;
    std::function<bool()> OemFontAvailable;
};
PrintSeam& PrintSeams();
