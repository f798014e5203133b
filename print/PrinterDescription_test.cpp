#include "print/PrinterDescription.h"

#include <gtest/gtest.h>

// The names are shown whole: nothing is cut at a comma and no blank is trimmed.
TEST(PrinterDescription, NamesThePrinterAndItsPortWhole) {
    const struct {
        SystemPrinter printer;
        const char* description;
    } cases[] = {
        {{"PDF", "CUPS-PDF", "CUPS"}, "PDF printer on CUPS"},
        {{"Lab", "HP LaserJet", "Room 2,east"}, "Lab printer on Room 2,east"},
        {{"pdf,comma", "CUPS-PDF", "CUPS"}, "pdf,comma printer on CUPS"},
        {{" a ", " b ", " c "}, " a  printer on  c "},
        {{"", "", ""}, " printer on "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrinterDescription(c.printer), c.description) << c.printer.Name;
}
