// Printing end to end: through the Print dialog and a CUPS scheduler of the test's own,
// read back from the document the scheduler received.
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "print/PrintDialog.h"
#include "print/PrintDialogTable.h"
#include "tests/AppFixture.h"
#include "tests/CupsServer.h"
#include "tests/PdfText.h"
#include "tests/PrintedVersion.h"
#include "view/DumpWindow.h"
#include "widgets/AbortDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <unistd.h>

namespace {

// Gives each test a scheduler of its own, so job numbers start at 1 in each test. The tests drive
// the real dialog with timers and look at the document that reached the spool.
class CupsPrintTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        if (!HavePoppler())
            GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are needed to read the PDF";
        Server = std::make_unique<CupsServer>(Dir.File("cups"));
        if (!Server->Start())
            GTEST_SKIP() << "no print system can be started here: " << Server->Problem;
    }
    void TearDown() override {
        // The server works in a folder under Dir, so it goes before the base fixture is torn down.
        // After a skipped SetUp the pointer may be null, and the reset then does nothing.
        Server.reset();
        AppFixture::TearDown();
    }

    // File > Print, the whole file, Print; the dialog's printer line is kept.
    void PrintWholeFile() {
        // The command blocks in the modal dialog, so the first try is queued beforehand and runs
        // in the dialog's own event loop.
        QTimer::singleShot(0, [this] { Act(200); });
        MainFrame()->Command(CM_PRINT);
    }
    // Looks for the Print dialog and tries again every 10 ms while it is not the active modal
    // widget. 200 tries allow about two seconds; after that it gives up without an error, and the
    // caller's checks have to notice.
    void Act(int tries) {
        auto* d = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
        if (!d) {
            if (tries > 0)
                QTimer::singleShot(10, [this, tries] { Act(tries - 1); });
            return;
        }
        // Read before the click on Print, which can end the dialog.
        PrinterLine = d->ItemText(ID_PRINTER).toStdString();
        d->Check(PR_WHOLEFILE, true);
        d->ItemAs<QAbstractButton>(PR_WHOLEFILE)->click();
        d->ItemAs<QAbstractButton>(ID_OK)->click();
    }
    // Waits until the scheduler has the job's document and returns its path. The condition stores
    // the path as it tests it; an empty result means that none came in time.
    std::string Document(int job) {
        std::string path;
        const bool spooled =
            WaitFor([&] { return !(path = Server->SpooledDocument(job)).empty(); }, 20000);
        return spooled ? path : std::string();
    }

    std::unique_ptr<CupsServer> Server;
    std::string PrinterLine;
};

} // namespace

TEST_F(CupsPrintTest, WithoutADefaultPrinterNothingOpens) {
    Open(Dir.Write("data.bin", "bytes"));
    // No button press is queued: without a printer the dialog fails in its setup and never runs,
    // so the command returns by itself.
    MainFrame()->Command(CM_PRINT);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text,
              "Cannot identify default printer. Choose a default printer in the desktop's printer "
              "settings, or with lpoptions -d followed by its name.");
    EXPECT_TRUE(Messages[0].Beeped);
}

TEST_F(CupsPrintTest, PrintsTheDumpOnTheDefaultQueue) {
    ASSERT_TRUE(Server->AddDefaultQueue("HexlarkPDF", true)) << Server->Problem;
    const std::string data = RandomBytes(2001, 12);
    // A name of this run's own, which cups-pdf's file names take from the job's title.
    const std::string name = "fw" + std::to_string(getpid()) + ".bin";
    const std::string path = Dir.Write(name, data);
    DumpWindow* w = Open(path);
    MainFrame()->Command(CM_HEXOFFSETS);
    PrintWholeFile();
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(PrinterLine, "HexlarkPDF printer on CUPS");
    // The document is submitted in EndDoc under the job's title; this is the first job of this
    // test's scheduler.
    const std::string doc = Document(1);
    ASSERT_FALSE(doc.empty()) << "the scheduler got no document";
    EXPECT_EQ(PdfPages(doc), 3);
    const std::string text = PdfText(doc);
    const std::string version = PrintedVersion();
    for (const char* header : {"Page 1", "Page 2", "Page 3", version.c_str(), name.c_str()})
        EXPECT_NE(text.find(header), std::string::npos) << header;
    LineFormat f;
    f.BytesPerLine = 16;
    f.OffsetDigits = w->State().OffsetDigits;
    // Matches the CM_HEXOFFSETS command above; the expected lines must use the window's radix and
    // its number of digits.
    f.HexOffsets = true;
    EXPECT_EQ(FirstDifference(DumpLines(text), ExpectedDumpLines(data, 0, 2000, f)), "");

    // A window in the terminal font prints code page 437.
    Dir.Write(name, std::string("\x01\x03\xB0\xDB\xE1", 5));
    // The window stays open while its file is replaced. The dialog measures the file again each
    // time it opens, so the whole file is now 5 bytes, not 2001.
    MainFrame()->Command(CM_TERMINALFONT);
    PrintWholeFile();
    const std::string oem = Document(2);
    ASSERT_FALSE(oem.empty());
    EXPECT_NE(PdfText(oem).find("\u263A\u2665\u2591\u2588\u00DF"), std::string::npos);
    EXPECT_TRUE(Messages.empty());

    if (Server->UsesCupsPdf()) {
        // cups-pdf makes its own PDF of each job, page for page.
        EXPECT_TRUE(Server->WaitUntilIdle(60000)) << Server->Log();
        // Cuts the four characters of ".bin", so that fw123.bin is looked up as fw123.
        const std::vector<std::string> outputs =
            Server->CupsPdfOutputs(name.substr(0, name.size() - 4));
        // Both jobs carry the same file name, so one lookup has to find the two outputs.
        EXPECT_EQ(outputs.size(), 2u);
        int pages = 0;
        for (const std::string& out : outputs)
            pages += PdfPages(out);
        // Three pages of the 2001-byte dump and one of the 5-byte dump; the sum does not depend on
        // the order of the outputs.
        EXPECT_EQ(pages, 3 + 1);
    }
}

TEST_F(CupsPrintTest, CupsPdfWritesOnlyIntoTheServersFolder) {
    // A queue of this run's own, whose log no earlier run can have left.
    const std::string queue = "HexlarkPDF" + std::to_string(getpid());
    ASSERT_TRUE(Server->AddDefaultQueue(queue, true)) << Server->Problem;
    if (!Server->UsesCupsPdf())
        GTEST_SKIP() << "cups-pdf's backend runs only as root";
    const std::string name = "own" + std::to_string(getpid()) + ".bin";
    Open(Dir.Write(name, RandomBytes(100, 16)));
    PrintWholeFile();
    // The backend writes its PDF while the job is processed, after the submission has returned, so
    // the outputs are looked up only when the scheduler is idle.
    ASSERT_TRUE(Server->WaitUntilIdle(60000)) << Server->Log();
    const std::vector<std::string> outputs =
        Server->CupsPdfOutputs(name.substr(0, name.size() - 4));
    ASSERT_EQ(outputs.size(), 1u) << Server->Log();
    // The slash keeps a sibling folder whose name merely begins with "cups" from matching.
    EXPECT_TRUE(outputs[0].starts_with(Dir.File("cups") + "/")) << outputs[0];
    const std::string log = "/cups-pdf-" + queue + "_log";
    EXPECT_TRUE(std::filesystem::exists(Dir.File("cups") + "/log" + log));
    EXPECT_FALSE(std::filesystem::exists("/var/log/cups" + log)); // where it writes by default
}

TEST_F(CupsPrintTest, AQueueIsUsedAndShownByItsOwnName) {
    // A queue's name may hold commas; it is used and shown whole.
    ASSERT_TRUE(Server->AddDefaultQueue("pdf,comma", false)) << Server->Problem;
    Open(Dir.Write("data.bin", RandomBytes(100, 15)));
    PrintWholeFile();
    EXPECT_TRUE(Messages.empty()) << (Messages.empty() ? "" : Messages[0].Text.toStdString());
    EXPECT_EQ(PrinterLine, "pdf,comma printer on CUPS");
    EXPECT_FALSE(Document(1).empty()) << "the scheduler got no document";
}

TEST_F(CupsPrintTest, CancellingALongJobSendsNothing) {
    ASSERT_TRUE(Server->AddDefaultQueue("HexlarkPDF", false)) << Server->Problem;
    // At 16 bytes a line this is 25,000 lines, enough pages for the abort dialog to be found
    // before the job is done.
    Open(Dir.Write("long.bin", RandomBytes(400000, 13)));
    bool cancelled = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Any top-level widget may be the abort dialog, so all are searched. The flag allows a
        // single click, since the timer can fire again while the dialog is still visible.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<AbortDialog*>(top); d && d->isVisible() && !cancelled) {
                cancelled = true;
                d->ItemAs<QAbstractButton>(ID_CANCEL)->click();
            }
    });
    // Started before printing, because PrintWholeFile returns only when the job is over.
    poll.start(5);
    PrintWholeFile();
    poll.stop();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(MainFrame()->isEnabled());
    // The window system reports activation through events, so the test waits for it instead of
    // asking once.
    EXPECT_TRUE(WaitFor([] { return MainFrame()->isActiveWindow(); }));
    // A job's document is in the spool by the time its submission returns, so none can
    // come later.
    EXPECT_TRUE(Server->SpooledDocument(1).empty());
}

TEST_F(CupsPrintTest, AQueueThatRefusesTheJobSaysSo) {
    ASSERT_TRUE(Server->AddDefaultQueue("HexlarkPDF", false)) << Server->Problem;
    // The queue still exists and stays the default, so the dialog opens and measures it as usual.
    // The refusal shows only at the end of the document, where cupsPrintFile2 returns 0 and EndDoc
    // turns that into SP_ERROR.
    ASSERT_TRUE(Server->RejectJobs("HexlarkPDF"));
    Open(Dir.Write("data.bin", RandomBytes(100, 14)));
    PrintWholeFile();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Unable to print on HexlarkPDF printer on CUPS");
    EXPECT_TRUE(Server->SpooledDocument(1).empty());
}
