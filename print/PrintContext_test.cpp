/*
 * Prints dump windows through the Print dialog into a PDF file and reads the result back with
 * poppler's tools. The fixture swaps the function that opens a printer for one that returns a PDF
 * context on the path in Pdf, so the tests need no print system. Each test opens a data file,
 * prints all of it and compares pages, text or message boxes with what the bytes should give.
 */
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "print/PrintContext.h"
#include "print/PrintDialogTable.h"
#include "tests/PdfText.h"
#include "tests/PrintFixture.h"
#include "tests/PrintedVersion.h"
#include "view/DumpLine.h"
#include "view/DumpWindow.h"

#include <QAbstractButton>
#include <filesystem>
#include <unistd.h>

namespace {

class PdfPrintTest : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        if (!HavePoppler())
            GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are needed to read the PDF";
        Pdf = Dir.File("out.pdf");
        // Pdf is read when a printer is opened, not here, so a test may still point it elsewhere
        // before it prints.
        PrintSeams().Open = [this](const SystemPrinter&, bool) {
            return OpenPdfContext(Pdf);
        };
    }
    void PrintWholeFile() {
        // The handler must be in place before the command, which stays in the modal dialog until a
        // button ends it.
        OnDialog([](PrintDialog& d) {
            d.Check(PR_WHOLEFILE, true);
            d.ItemAs<QAbstractButton>(PR_WHOLEFILE)->click();
            d.ItemAs<QAbstractButton>(ID_OK)->click();
        });
        MainFrame()->Command(CM_PRINT);
    }
    std::string Pdf;
};

} // namespace

TEST_F(PdfPrintTest, PagesOfTheDumpWithTheirText) {
    // 2001 bytes make 125 full lines of 16 and a last line with one byte. These 126 lines take
    // three pages when a page holds 42 to 62 of them.
    std::string data(2001, 'A');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>('A' + i % 26);
    const std::string path = Dir.Write("letters.bin", data);
    DumpWindow* w = Open(path);
    PrintWholeFile();
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(PdfPages(Pdf), 3);
    const std::string text = PdfText(Pdf);
    const std::string version = PrintedVersion();
    for (const char* header : {"Page 1", "Page 3", version.c_str(), "letters.bin"})
        EXPECT_NE(text.find(header), std::string::npos) << header;
    LineFormat f;
    f.BytesPerLine = 16;
    f.OffsetDigits = w->State().OffsetDigits;
    EXPECT_EQ(FirstDifference(DumpLines(text), ExpectedDumpLines(data, 0, 2000, f)), "");
}

TEST_F(PdfPrintTest, AnOemWindowPrintsCodePage437) {
    const std::string data = "\x01\x02\x03\xB0\xB1\xDB\xE1\xF6";
    DumpWindow* w = Open(Dir.Write("oem.bin", data));
    MainFrame()->Command(CM_TERMINALFONT);
    ASSERT_FALSE(w->State().ViewFont.IsAnsi);
    PrintWholeFile();
    EXPECT_TRUE(Messages.empty()); // the terminal face has every character
    const std::vector<std::string> lines = DumpLines(PdfText(Pdf));
    ASSERT_EQ(lines.size(), 1u);
    // In code page 437 the bytes 01, 02 and 03 are two faces and a heart, B0, B1 and DB are shades
    // and a block, E1 is U+00DF and F6 is U+00F7.
    EXPECT_NE(lines[0].find("\u263A\u263B\u2665\u2591\u2592\u2588\u00DF\u00F7"), std::string::npos)
        << lines[0];
}

TEST_F(PdfPrintTest, WithoutTheTerminalFaceTheOemWindowPrintsAnsi) {
    PrintSeams().OemFontAvailable = [] {
        return false;
    };
    // The literal is split because A and B are hex digits and would otherwise be read as part of
    // the \x01 escape.
    Open(Dir.Write("oem.bin", std::string("\x01"
                                          "AB",
                                          3)));
    MainFrame()->Command(CM_TERMINALFONT);
    PrintWholeFile();
    ASSERT_EQ(Messages.size(), 1u); // once, in the dialog
    EXPECT_EQ(Messages[0].Caption, "Hexlark: Print");
    const std::vector<std::string> lines = DumpLines(PdfText(Pdf));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with(" .AB")) << lines[0]; // 01 is no ANSI character
}

TEST_F(PdfPrintTest, AFullDiskEndsTheJobWithItsMessage) {
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full to write to";
    // The device opens normally and fails only on writing, so the error travels from SpoolFile
    // through ResultOf as SP_OUTOFDISK.
    Pdf = "/dev/full"; // every write fails for want of space
    Open(Dir.Write("data.bin", RandomBytes(5000, 8)));
    PrintWholeFile();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Insufficient free disk space for temporary print files.");
    EXPECT_EQ(Messages[0].Caption, "Hexlark: Print Error");
    EXPECT_TRUE(MainFrame()->isEnabled());
    // An unfinished document is unlinked only if it is a regular file, so the device node must
    // survive the failed job.
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}
