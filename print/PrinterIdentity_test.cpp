/*
 * Checks how a device value is split, what remains in the identity when it cannot be, and where a
 * long value is cut. Failing values have their fields compared too, because the parser fills some
 * of them before it gives up.
 */
#include "print/PrinterIdentity.h"

#include <gtest/gtest.h>

TEST(PrinterIdentity, ParsesTheDeviceValue) {
    const struct {
        const char* value;
        bool ok;
        const char* device;
        const char* driver;
        const char* port;
        const char* description;
    } cases[] = {
        {"PDF,CUPS-PDF,CUPS", true, "PDF", "CUPS-PDF", "CUPS", "PDF printer on CUPS"},
        // The port keeps the third comma and what follows it.
        {"Lab,HP LaserJet,Room 2,east", true, "Lab", "HP LaserJet", "Room 2,east",
         "Lab printer on Room 2,east"},
        // Nothing is trimmed.
        {" a , b , c ", true, " a ", " b ", " c ", " a  printer on  c "},
        {",,", true, "", "", "", " printer on "},
        // Device and driver without a port: no usable printer.
        {"PDF,CUPS-PDF", false, "PDF", "", "", "PDF"},
        {"PDF", false, "", "", "", ""},
        {"", false, "", "", "", ""},
    };
    for (const auto& c : cases) {
        // A fresh identity for each case keeps one result from showing up in the next.
        PrinterIdentity p;
        EXPECT_EQ(ParsePrinterDevice(c.value, p), c.ok) << c.value;
        EXPECT_EQ(p.Device, c.device) << c.value;
        EXPECT_EQ(p.Driver, c.driver) << c.value;
        EXPECT_EQ(p.Port, c.port) << c.value;
        EXPECT_EQ(p.Description, c.description) << c.value;
    }
}

TEST(PrinterIdentity, ReadsAtMost255Characters) {
    PrinterIdentity p;
    // The value has 4 + 300 = 304 characters; cut to 255, it leaves 255 - 4 = 251 for the port.
    const std::string value = "d,r," + std::string(300, 'p');
    ASSERT_TRUE(ParsePrinterDevice(value, p));
    EXPECT_EQ(p.Port.size(), 251u);
}
