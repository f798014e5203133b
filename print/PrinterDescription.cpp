/*
 * Joins a printer's name and port unaltered, even when empty.
 */
#include "print/PrinterDescription.h"

std::string PrinterDescription(const SystemPrinter& printer) {
    return printer.Name + " printer on " + printer.Port;
}
