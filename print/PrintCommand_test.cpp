/*
 * Drives the print command from the menu to a recording spooler and checks both ends: the escapes
 * and pages that arrive, and the messages, help context and enabled state the user would meet. A
 * test first sets up what will happen inside the command, as an answer to the dialog or a function
 * called at each frame, and then sends CM_PRINT. The command returns when the dialog and the job
 * are done, so most checks can follow it directly; what comes later through the event loop is
 * waited for.
 */
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "platform/MessageBox.h"
#include "print/PrintCommand.h"
#include "print/PrintDialogTable.h"
#include "print/PrintSpooler.h"
#include "tests/PrintFixture.h"
#include "view/DumpWindow.h"
#include "widgets/AbortDialog.h"
#include "widgets/AbortDialogTable.h"

#include <QAbstractButton>

namespace {

class PrintCommandTest : public PrintFixture {
protected:
    // Chooses a range in the dialog that File > Print shows, and prints it.
    void Print(int range) {
        // Placed before the command goes out, since the dialog runs inside Command. The help
        // context is read here because its scope ends with the dialog.
        OnDialog([this, range](PrintDialog& d) {
            HelpInDialog = HelpContext();
            d.Check(range, true);
            d.ItemAs<QAbstractButton>(range)->click();
            d.ItemAs<QAbstractButton>(ID_OK)->click();
        });
        MainFrame()->Command(CM_PRINT);
    }
    // The bodies of the pages printed, as texts below the header.
    std::vector<std::size_t> LinesPerPage() const {
        std::vector<std::size_t> counts;
        for (const RecordingCanvas& page : Spooler.Pages) {
            std::size_t n = 0;
            // Each comparison counts as 0 or 1, so n is the number of texts at 219 or further
            // down, past the header's three lines.
            for (const DrawnText& t : page.Texts)
                n += t.Y >= 69 + 3 * 50;
            counts.push_back(n);
        }
        return counts;
    }
    // The dialog is a local variable of the print command, so it is found among the application's
    // top-level windows; null when none is visible.
    static AbortDialog* Progress() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<AbortDialog*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }

    long HelpInDialog = 0;
};

} // namespace

TEST_F(PrintCommandTest, PrintsTheWholeFileOnTheDefaultPrinter) {
    DumpWindow* w = Open(Dir.Write("data.bin", RandomBytes(2001, 1)));
    long helpWhilePrinting = 0;
    std::string progressTitle;
    // Called while the job runs, when the printing help context, the progress dialog and the
    // disabled frame can be seen. The title is kept from the first call, as its page number
    // changes later.
    Spooler.OnFrame = [&](int) {
        helpWhilePrinting = HelpContext();
        if (AbortDialog* d = Progress(); d && progressTitle.empty())
            progressTitle = d->windowTitle().toStdString() + " / " +
                            d->ItemText(ID_ABORTLABEL).toStdString() + " " +
                            d->ItemText(ID_ABORTNUMBER).toStdString();
        EXPECT_FALSE(MainFrame()->isEnabled());
    };
    Print(PR_WHOLEFILE);
    EXPECT_EQ(HelpInDialog, HC_PRINT);
    EXPECT_EQ(helpWhilePrinting, HC_PRINTING);
    EXPECT_EQ(HelpContext(), HC_NONE);
    EXPECT_EQ(Spooler.Escapes,
              (std::vector<std::string>{"abort", "start", "frame 1", "frame 2", "frame 3", "end"}));
    EXPECT_EQ(LinesPerPage(), (std::vector<std::size_t>{57, 57, 12}));
    EXPECT_EQ(Spooler.Title, "Hexlark: " + ShortenPath(Dir.File("data.bin"), 22));
    EXPECT_EQ(progressTitle, "Hexlark: Print / Printing page 1"); // pages count in decimal
    // The header's time is the job's start, in the user's forms.
    EXPECT_EQ(Spooler.Pages[2].Texts[3].Bytes.find("  "),
              Spooler.Pages[2].Texts[3].Bytes.size() - 10);
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(MainFrame()->isEnabled());
    EXPECT_EQ(w->Printed().PrintRange, PrintScope::WholeFile);
    EXPECT_EQ(MeasureOpens, 1);
    EXPECT_EQ(PrintOpens, 1);
}

TEST_F(PrintCommandTest, CancelEndsTheJobWithoutAMessage) {
    // At 912 bytes a page the file needs 22 pages, so a cancel on page 2 comes well before the
    // end.
    Open(Dir.Write("long.bin", RandomBytes(20000, 2)));
    Spooler.OnFrame = [&](int page) {
        if (page == 2)
            if (AbortDialog* d = Progress())
                d->ItemAs<QAbstractButton>(ID_CANCEL)->click();
    };
    Print(PR_WHOLEFILE);
    // The page being spooled is finished; its end then fails and the job stops there.
    EXPECT_EQ(Spooler.Escapes.back(), "frame 2");
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(MainFrame()->isEnabled());
    EXPECT_EQ(Progress(), nullptr);
    EXPECT_TRUE(WaitFor([] { return MainFrame()->isActiveWindow(); }));
    EXPECT_EQ(HelpContext(), HC_NONE);
}

TEST_F(PrintCommandTest, SpoolerFailuresGiveTheirMessages) {
    const struct {
        const char* escape;
        int result;
        const char* message; // empty: none
    } cases[] = {
        {"frame 2", SP_OUTOFDISK, "Insufficient free disk space for temporary print files."},
        {"start", SP_OUTOFMEMORY, "Insufficient free memory to complete printing."},
        {"end", SP_OUTOFDISK, "Insufficient free disk space for temporary print files."},
        {"frame 1", SP_APPABORT, ""},
        {"end", SP_USERABORT, ""},
    };
    Open(Dir.Write("data.bin", RandomBytes(2001, 3)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escape);
        Messages.clear();
        // Escapes and pages of the case before would otherwise mix with this one's; the results
        // are set afterwards, as the reset clears them too.
        Spooler = {};
        Spooler.Results = {{c.escape, c.result}};
        bool frameEnabledAtMessage = false;
        // Notes, besides the message, whether the frame is enabled at that moment: the progress
        // dialog must be gone before the warning appears.
        MessageBoxes().Show = [&](QWidget*, const ShownMessage& message) {
            frameEnabledAtMessage = MainFrame()->isEnabled();
            Messages.push_back({message.Text, message.Caption, message.Kind, Beeps > 0});
            return true;
        };
        Beeps = 0;
        Print(PR_WHOLEFILE);
        // An abort has no error text and is not SP_ERROR, so the command ends silently.
        if (*c.message == 0) {
            EXPECT_TRUE(Messages.empty());
            continue;
        }
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, c.message);
        EXPECT_EQ(Messages[0].Caption, "Hexlark: Print Error");
        EXPECT_EQ(Messages[0].Kind, MessageKind::Warning);
        EXPECT_TRUE(Messages[0].Beeped);
        EXPECT_TRUE(frameEnabledAtMessage);
    }
}

TEST_F(PrintCommandTest, AFailureNothingElseReportsNamesThePrinter) {
    Open(Dir.Write("data.bin", RandomBytes(2001, 3)));
    for (const char* escape : {"start", "frame 2", "end"}) {
        Messages.clear();
        Spooler = {};
        // SP_ERROR has no text in PrintErrorText, which sends the command to its last branch: an
        // error box with the printer's name, and no beep.
        Spooler.Results = {{escape, SP_ERROR}};
        Print(PR_WHOLEFILE);
        ASSERT_EQ(Messages.size(), 1u) << escape;
        EXPECT_EQ(Messages[0].Text, "Unable to print on PDF printer on CUPS");
        EXPECT_EQ(Messages[0].Kind, MessageKind::Error);
        EXPECT_FALSE(Messages[0].Beeped);
    }
}

TEST_F(PrintCommandTest, AFileDeletedWhilePrintingIsReportedByItsWindow) {
    const std::string path = Dir.Write("gone.bin", RandomBytes(5000, 4));
    Open(path);
    // 5000 bytes would take 6 pages; with the file gone during the first, no second frame and no
    // end follow.
    Spooler.OnFrame = [&](int) {
        std::remove(path.c_str());
    };
    Print(PR_WHOLEFILE);
    EXPECT_EQ(Spooler.Escapes.back(), "frame 1");
    // The command merely asks the window to repaint; the repaint, run later by the event loop,
    // finds the file missing and gives the message.
    EXPECT_TRUE(WaitFor([&] { return !Messages.empty(); }));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.startsWith("Cannot access file '"));
    EXPECT_TRUE(WaitFor([] { return MainFrame()->DumpWindowCount() == 0; }));
}

TEST_F(PrintCommandTest, APrinterThatGoesBeforeTheJobStopsIt) {
    Open(Dir.Write("data.bin", RandomBytes(100, 5)));
    // The dialog still accepts the range, but opening the printer for the job fails, so no escape
    // is sent.
    CanPrint = false;
    Print(PR_WHOLEFILE);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Unable to print on PDF printer on CUPS");
    EXPECT_FALSE(Messages[0].Beeped);
    EXPECT_TRUE(Spooler.Escapes.empty());
    EXPECT_EQ(HelpContext(), HC_NONE);

    Messages.clear();
    CanPrint = true;
    OnDialog([this](PrintDialog& d) {
        Printer.reset(); // the default printer is gone before Print is chosen
        d.ItemAs<QAbstractButton>(ID_OK)->click();
    });
    MainFrame()->Command(CM_PRINT);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text,
              "Cannot identify default printer. Choose a default printer in the desktop's printer "
              "settings, or with lpoptions -d followed by its name.");
    EXPECT_EQ(HelpContext(), HC_NONE);
}

TEST_F(PrintCommandTest, CancelInTheDialogPrintsNothing) {
    Open(Dir.Write("data.bin", RandomBytes(100, 6)));
    OnDialog([](PrintDialog& d) { d.ItemAs<QAbstractButton>(ID_CANCEL)->click(); });
    MainFrame()->Command(CM_PRINT);
    EXPECT_EQ(PrintOpens, 0);
    EXPECT_EQ(HelpContext(), HC_NONE);
}

TEST_F(PrintCommandTest, AnEmptyFileSendsNothingToThePrinter) {
    Open(Dir.Write("empty.bin", ""));
    OnDialog([](PrintDialog& d) {
        d.Check(PR_WHOLEFILE, true);
        d.ItemAs<QAbstractButton>(PR_WHOLEFILE)->click();
        // OK finds nothing to print; without the Cancel after it the dialog would keep the command
        // from returning.
        d.ItemAs<QAbstractButton>(ID_OK)->click();
        d.ItemAs<QAbstractButton>(ID_CANCEL)->click(); // it stays open after the message
    });
    MainFrame()->Command(CM_PRINT);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "The file is empty: there is nothing to print.");
    EXPECT_EQ(PrintOpens, 0);
    EXPECT_TRUE(Spooler.Escapes.empty());
}

TEST_F(PrintCommandTest, TheHeaderShowsTheNameInThePrintFontsCharacters) {
    // The two UTF-8 bytes of the accented e become the one byte E9 of the print font's character
    // set.
    Open(Dir.Write("caf\xC3\xA9.bin", "abc"));
    Print(PR_WHOLEFILE);
    ASSERT_EQ(Spooler.Pages.size(), 1u);
    const std::string& name = Spooler.Pages[0].Texts[0].Bytes;
    EXPECT_TRUE(name.ends_with("/caf\xE9.bin")) << name; // Windows-1252
}
