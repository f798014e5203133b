/*
 * Drives the Print dialog through its controls, on dump windows opened over temporary files, and
 * checks its texts, its range and its messages. A test opens a window, constructs a PrintDialog on
 * it, types or clicks, and presses Print through PressPrint, which hands an accepted choice back
 * to the window. Printer, CanMeasure and OemFont decide what the dialog finds to print on, so the
 * tests set them before they construct it. Messages collects the message boxes and is cleared
 * between the cases of a loop, or the counts would add up.
 */
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "platform/MessageBox.h"
#include "print/PrintDialog.h"
#include "print/PrintDialogTable.h"
#include "tests/PrintFixture.h"
#include "view/DumpScroll.h"
#include "view/DumpWindow.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

namespace {

class PrintDialogTest : public PrintFixture {
protected:
    DumpWindow* OpenBytes(Long size, const char* name = "data.bin") {
        return Open(Dir.Write(name, RandomBytes(static_cast<std::size_t>(size), 5)));
    }
    // Print; the window keeps the choice, as the Print command has it keep it.
    static bool PressPrint(PrintDialog& d, DumpWindow* w) {
        // A refused Print leaves the dialog open and result() at Rejected, so the window's
        // remembered choice stays as it was.
        d.ItemAs<QAbstractButton>(ID_OK)->click();
        if (d.result() != QDialog::Accepted)
            return false;
        w->RememberPrint(d.Remembered());
        return true;
    }
    // Replaces a field's text key by key, so that the dialog filters the keys and switches its
    // radio button as it does for a user. The first key overwrites the selection; for an empty
    // text keyClicks sends no key at all, hence the Delete.
    static void Type(PrintDialog& d, int field, const QString& text) {
        auto* e = d.ItemAs<QLineEdit>(field);
        e->setFocus();
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }

    // Handed to the dialogs of a test and set by the one that warns about the OEM character set.
    // Googletest builds a new fixture for each test, so each starts with false.
    bool OemWarned = false;
};

} // namespace

// The 2001 bytes run from offset 0 to 2000, which is 7D0 in hexadecimal; that takes three digits,
// so the first offset reads 000. At 912 bytes a page they fill two pages and put 177 bytes on a
// third.
TEST_F(PrintDialogTest, ShowsTheFilePrinterPagesAndCharacterSet) {
    DumpWindow* w = OpenBytes(2001);
    MainFrame()->Command(CM_HEXOFFSETS);
    PrintDialog d(*w, Options(), OemWarned);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Hexlark: Print");
    EXPECT_EQ(d.ItemText(ID_PRINTFILE).toStdString(), ShortenPath(Dir.File("data.bin"), 40));
    EXPECT_EQ(d.ItemText(ID_PRINTER), "PDF printer on CUPS");
    EXPECT_EQ(d.ItemText(ID_PRINTCHARSET), "ANSI character set.");
    EXPECT_EQ(d.ItemText(ID_PRINTRADIX), "(hex)");
    EXPECT_TRUE(d.IsChecked(PR_VISIBLE));
    EXPECT_EQ(d.focusWidget(), d.Item(PR_VISIBLE));
    // 75 characters and 60 lines: 57 lines of 16 bytes under the header.
    EXPECT_EQ(d.Range().BytesPerPage, 57 * 16);
    d.Check(PR_WHOLEFILE, true);
    d.ItemAs<QAbstractButton>(PR_WHOLEFILE)->click();
    EXPECT_EQ(d.ItemText(ID_PRINTFROM), "000");
    EXPECT_EQ(d.ItemText(ID_PRINTTO), "7D0");
    EXPECT_EQ(d.ItemText(ID_PRINTPAGES), "3 pages.");
    EXPECT_EQ(d.Range().PageCount, 3);
    // Moving through the choices with the arrow keys chooses them too.
    QApplication::setActiveWindow(&d);
    d.Item(PR_WHOLEFILE)->setFocus();
    QTest::keyClick(d.Item(PR_WHOLEFILE), Qt::Key_Up);
    EXPECT_TRUE(d.IsChecked(PR_VISIBLE));
    // This holds only while the window is too low for the whole file: at 16 bytes a line, 2001
    // bytes take 126 lines.
    EXPECT_NE(d.ItemText(ID_PRINTTO), "7D0");
    QTest::keyClick(d.Item(PR_VISIBLE), Qt::Key_Down);
    EXPECT_TRUE(d.IsChecked(PR_WHOLEFILE));
    EXPECT_EQ(d.ItemText(ID_PRINTTO), "7D0");
    EXPECT_TRUE(PressPrint(d, w));
    EXPECT_EQ(w->Printed().PrintRange, PrintScope::WholeFile);
    EXPECT_TRUE(Messages.empty());
}

// The dialog is not shown here: its constructor already fills the controls. Decimal offsets are
// not padded, so the first reads 0, unlike the 000 of the hexadecimal test above.
TEST_F(PrintDialogTest, CurrentWindowEndsAtTheLastByte) {
    DumpWindow* w = OpenBytes(100);
    PrintDialog d(*w, Options(), OemWarned);
    EXPECT_EQ(d.ItemText(ID_PRINTRADIX), "(dec)");
    EXPECT_EQ(d.ItemText(ID_PRINTFROM), "0");
    EXPECT_EQ(d.ItemText(ID_PRINTTO), "99"); // the window shows more lines than the file has
    EXPECT_EQ(d.ItemText(ID_PRINTPAGES), "1 page.");

    DumpWindow* big = OpenBytes(100000, "big.bin");
    big->ScrollAction(ScrollMove::LineDown);
    const DumpState& s = big->State();
    PrintDialog d2(*big, Options(), OemWarned);
    // Only whole lines count, so the division drops one that is cut off at the bottom. For
    // example, one line down with 20 rows of 16 bytes gives offsets 16 to (1 + 20) * 16 - 1 = 335.
    const Long rows = big->viewport()->height() / s.CharHeight;
    EXPECT_EQ(d2.Range().From, s.BytesPerLine);
    EXPECT_EQ(d2.Range().To, (1 + rows) * s.BytesPerLine - 1);
}

TEST_F(PrintDialogTest, TypingKeepsDigitsAndChoosesTheOffsetRange) {
    DumpWindow* w = OpenBytes(2001);
    MainFrame()->Command(CM_HEXOFFSETS);
    PrintDialog d(*w, Options(), OemWarned);
    d.show();
    d.Check(PR_WHOLEFILE, true);
    d.ItemAs<QAbstractButton>(PR_WHOLEFILE)->click();
    auto* from = d.ItemAs<QLineEdit>(ID_PRINTFROM);
    Type(d, ID_PRINTFROM, "1G");
    EXPECT_EQ(from->text(), "1"); // G is no hexadecimal digit
    EXPECT_EQ(from->cursorPosition(), 1);
    EXPECT_TRUE(d.IsChecked(PR_RANGE));
    EXPECT_FALSE(d.IsChecked(PR_WHOLEFILE));
    Type(d, ID_PRINTFROM, "7c0");
    EXPECT_EQ(from->text(), "7c0");
    EXPECT_EQ(d.Range().From, 0x7C0);
    // The To field still holds 7D0 from the whole file, so the range is the 17 bytes from 7C0 to
    // 7D0.
    EXPECT_EQ(d.ItemText(ID_PRINTPAGES), "1 page.");
    Type(d, ID_PRINTTO, "12");
    // 12 lies below 7c0. While the user types, a reversed range merely counts no pages; it is
    // refused when Print is pressed.
    EXPECT_EQ(d.ItemText(ID_PRINTPAGES), "0 pages.");
    // The fields take as many characters as the offset column has.
    Type(d, ID_PRINTTO, "12345");
    EXPECT_EQ(d.ItemText(ID_PRINTTO), "123");
    Type(d, ID_PRINTTO, "");
    EXPECT_EQ(d.Range().To, 0); // an empty field is offset 0

    MainFrame()->Command(CM_HEXOFFSETS); // decimal: A to F go too
    PrintDialog dec(*w, Options(), OemWarned);
    dec.show();
    Type(dec, ID_PRINTFROM, "1a2F3");
    EXPECT_EQ(dec.ItemText(ID_PRINTFROM), "123");
    EXPECT_EQ(dec.Range().From, 123);
}

// The last offset of 2000 bytes is 1999, so 2000 is the first one refused. The first case is both
// beyond the end and reversed, and expects the message about the end: that check comes before the
// one for the order. In the second case both offsets are too large and From is the one named. One
// dialog serves all the cases, since a refusal leaves it open.
TEST_F(PrintDialogTest, OffsetsBeyondTheEndOrReversedKeepTheDialogOpen) {
    DumpWindow* w = OpenBytes(2000);
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"2000", "10", "Offset 2000 is beyond the end of the file."},
        {"3000", "4000", "Offset 3000 is beyond the end of the file."},
        {"10", "2000", "Offset 2000 is beyond the end of the file."},
        {"20", "10", "The 'From' offset is greater than the 'To' offset."},
    };
    PrintDialog d(*w, Options(), OemWarned);
    d.show();
    for (const auto& c : cases) {
        Messages.clear();
        Beeps = 0;
        Type(d, ID_PRINTFROM, c.from);
        Type(d, ID_PRINTTO, c.to);
        EXPECT_FALSE(PressPrint(d, w)) << c.message;
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, c.message);
        EXPECT_EQ(Messages[0].Caption, "Hexlark: Error in Offset Value");
        EXPECT_EQ(Messages[0].Kind, MessageKind::Error);
        EXPECT_TRUE(Messages[0].Beeped);
        EXPECT_EQ(d.ItemText(ID_PRINTFROM), c.from); // the input stays as typed
    }
    // The window starts out with Visible; none of the refusals has replaced it.
    EXPECT_EQ(w->Printed().PrintRange, PrintScope::Visible);
}

TEST_F(PrintDialogTest, EightHexDigitsFromEightUpAreBeyondEveryFile) {
    // The largest file whose offsets take eight digits.
    DumpWindow* w = Open(Dir.Sparse("big.bin", 0x7FFFFFFF));
    MainFrame()->Command(CM_HEXOFFSETS);
    ASSERT_EQ(w->State().OffsetDigits, 8);
    PrintDialog d(*w, Options(), OemWarned);
    d.show();
    // 80000000 is 2147483648, one more than 32 signed bits can hold. Read into such a number it
    // would turn negative and slip under a comparison with the file size. The To offset of 0 makes
    // the range reversed as well, so the message again shows that the end of the file is checked
    // first.
    Type(d, ID_PRINTFROM, "80000000");
    Type(d, ID_PRINTTO, "0");
    EXPECT_FALSE(PressPrint(d, w));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Offset 80000000 is beyond the end of the file.");
}

TEST_F(PrintDialogTest, TheFileLineShowsControlCharactersAsEscapes) {
    DumpWindow* w = OpenBytes(10, "two\nlines");
    PrintDialog d(*w, Options(), OemWarned);
    // The newline, byte 0A, is written out as the four characters \x0A, which keeps the name on
    // one line.
    EXPECT_TRUE(d.ItemText(ID_PRINTFILE).endsWith("/two\\x0Alines"))
        << d.ItemText(ID_PRINTFILE).toStdString();
}

// An empty file has no last offset, and the field shows 0 rather than -1. Typing a 0 chooses the
// offset range, so Print complains about offset 0; the whole file and the visible part have
// messages of their own, tested below.
TEST_F(PrintDialogTest, AnEmptyFileHasNoRangeToPrint) {
    DumpWindow* w = Open(Dir.Write("empty.bin", ""));
    PrintDialog d(*w, Options(), OemWarned);
    d.show();
    EXPECT_EQ(d.ItemText(ID_PRINTTO), "0");
    EXPECT_EQ(d.ItemText(ID_PRINTPAGES), "0 pages.");
    Type(d, ID_PRINTFROM, "0");
    EXPECT_FALSE(PressPrint(d, w));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Offset 0 is beyond the end of the file.");
}

TEST_F(PrintDialogTest, ARangeWithoutBytesIsNotPrinted) {
    DumpWindow* empty = Open(Dir.Write("empty.bin", ""));
    DumpWindow* low = OpenBytes(1000, "low.bin");
    // Too low for one whole line.
    QMdiSubWindow* sub = low->SubWindow();
    // The frame around the viewport keeps its height, so taking off the viewport's height and
    // adding half a line leaves a viewport of half a line. The assertion below makes sure of it
    // before the cases rely on it.
    sub->resize(sub->width(),
                sub->height() - low->viewport()->height() + low->State().CharHeight / 2);
    ASSERT_EQ(low->viewport()->height() / low->State().CharHeight, 0);
    const struct {
        DumpWindow* window;
        int range;
        const char* message;
    } cases[] = {
        {empty, PR_WHOLEFILE, "The file is empty: there is nothing to print."},
        {empty, PR_VISIBLE, "The file is empty: there is nothing to print."},
        {low, PR_VISIBLE, "No whole line is visible: there is nothing to print."},
    };
    for (const auto& c : cases) {
        Messages.clear();
        Beeps = 0;
        PrintDialog d(*c.window, Options(), OemWarned);
        d.show();
        d.Check(c.range, true);
        // click() emits the button's clicked signal even when the button is checked already.
        d.ItemAs<QAbstractButton>(c.range)->click();
        EXPECT_EQ(d.ItemText(ID_PRINTPAGES), "0 pages.") << c.message;
        EXPECT_FALSE(PressPrint(d, c.window)) << c.message;
        ASSERT_EQ(Messages.size(), 1u) << c.message;
        EXPECT_EQ(Messages[0].Text, c.message);
        EXPECT_EQ(Messages[0].Caption, "Hexlark: Print");
        // An empty range is no mistake in the input, so the box only informs, unlike the error box
        // for a bad offset.
        EXPECT_EQ(Messages[0].Kind, MessageKind::Info);
        EXPECT_TRUE(Messages[0].Beeped);
        EXPECT_TRUE(d.isVisible()) << c.message; // another range can still be chosen
    }
}

TEST_F(PrintDialogTest, EachWindowRemembersItsTypedRange) {
    DumpWindow* w = OpenBytes(2001);
    {
        PrintDialog d(*w, Options(), OemWarned);
        d.show();
        Type(d, ID_PRINTFROM, "100");
        // 100 to 1500 inclusive are 1401 bytes, which at 912 a page make the 2 pages expected when
        // the dialog opens again.
        Type(d, ID_PRINTTO, "1500");
        EXPECT_TRUE(PressPrint(d, w));
    }
    EXPECT_EQ(w->Printed().PrintRange, PrintScope::Range);
    EXPECT_EQ(w->Printed().PrintFrom, 100);
    EXPECT_EQ(w->Printed().PrintTo, 1500);
    {
        PrintDialog d(*w, Options(), OemWarned);
        d.show();
        EXPECT_TRUE(d.IsChecked(PR_RANGE));
        EXPECT_EQ(d.ItemText(ID_PRINTFROM), "100");
        EXPECT_EQ(d.ItemText(ID_PRINTTO), "1500");
        EXPECT_EQ(d.ItemText(ID_PRINTPAGES), "2 pages.");
        // This block never calls RememberPrint, so the check after it shows that typing in the
        // dialog does not reach the window's own copy.
        Type(d, ID_PRINTFROM, "7");
        d.reject(); // Cancel changes nothing
    }
    EXPECT_EQ(w->Printed().PrintFrom, 100);
    // The file shrank: the remembered offsets stay inside it.
    Truncate(Dir.File("data.bin"), 1000);
    // The new dialog sizes the file afresh: 1000 bytes end at offset 999, which takes the place of
    // the remembered 1500.
    PrintDialog d(*w, Options(), OemWarned);
    EXPECT_EQ(d.Range().FileSize, 1000);
    EXPECT_EQ(d.ItemText(ID_PRINTTO), "999");
}

// Execute() returns at once when there is nothing to print on or from, so no case needs a click.
// The message for a printer that cannot be measured joins the first and third fields of
// SystemPrinter, with the comma in "Room 2,east" left as it is.
TEST_F(PrintDialogTest, WithoutAPrinterOrAFileTheDialogEndsAtOnce) {
    DumpWindow* w = OpenBytes(10);
    const struct {
        std::optional<SystemPrinter> printer;
        bool canMeasure;
        const char* message; // empty: none
        bool beep;
    } cases[] = {
        {std::nullopt, true,
         "Cannot identify default printer. Choose a default printer in the desktop's printer "
         "settings, or with lpoptions -d followed by its name.",
         true},
        {SystemPrinter{"Lab", "Laser", "Room 2,east"}, false,
         "Unable to print on Lab printer on Room 2,east", false},
    };
    for (const auto& c : cases) {
        Messages.clear();
        Beeps = 0;
        Printer = c.printer;
        CanMeasure = c.canMeasure;
        PrintDialog d(*w, Options(), OemWarned);
        EXPECT_EQ(d.Execute(), ID_CANCEL) << c.message;
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, c.message);
        EXPECT_EQ(Messages[0].Caption, "Hexlark: Print Error");
        EXPECT_EQ(Messages[0].Kind, MessageKind::Error);
        EXPECT_EQ(Messages[0].Beeped, c.beep);
    }
    // A file that no longer opens: no message of the dialog's own.
    Printer = SystemPrinter{"PDF", "CUPS-PDF", "CUPS"};
    CanMeasure = true;
    Messages.clear();
    std::remove(Dir.File("data.bin").c_str());
    PrintDialog d(*w, Options(), OemWarned);
    EXPECT_EQ(d.Execute(), ID_CANCEL);
    // The count is not reset after the loop, so the 1 comes from the cases above and the dialog
    // for the removed file adds nothing.
    EXPECT_EQ(MeasureOpens, 1); // the printer is not even asked
    EXPECT_TRUE(Messages.empty());
}

TEST_F(PrintDialogTest, OemWindowsPrintTheOemSetWhenThePrinterHasIt) {
    DumpWindow* w = OpenBytes(10);
    // This turns the open window into an OEM one. While the OEM font is there, the dialog names
    // the OEM set without a message; with OemFont false it falls back to ANSI and warns.
    MainFrame()->Command(CM_TERMINALFONT);
    {
        PrintDialog d(*w, Options(), OemWarned);
        EXPECT_EQ(d.ItemText(ID_PRINTCHARSET), "OEM character set.");
        EXPECT_TRUE(Messages.empty());
    }
    OemFont = false;
    // Both dialogs fall back, but they share OemWarned: the first sets it along with its warning,
    // and the second finds it set and stays silent.
    for (int run = 0; run < 2; ++run) {
        PrintDialog d(*w, Options(), OemWarned);
        EXPECT_EQ(d.ItemText(ID_PRINTCHARSET), "ANSI character set.");
    }
    ASSERT_EQ(Messages.size(), 1u); // once per run
    EXPECT_EQ(Messages[0].Caption, "Hexlark: Print");
    EXPECT_EQ(Messages[0].Kind, MessageKind::Warning);
    EXPECT_TRUE(Messages[0].Beeped);
    EXPECT_TRUE(Messages[0].Text.startsWith("The current combination of printer and printer "
                                            "driver does not offer the OEM character set"));
    EXPECT_TRUE(OemWarned);
}
