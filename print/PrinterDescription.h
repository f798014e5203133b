#pragma once
// How the Print dialog and the print messages name a printer.

#include "platform/SystemPrinter.h"

#include <string>

// The queue's name, " printer on " and the port, each as the print system has it.
std::string PrinterDescription(const SystemPrinter& printer);
