/*
 * Drives the dialog as a user would, by typing, picking a list row and pressing its buttons, and
 * checks both fields, the caret, the messages and the remembered state. The Ok helper stands in
 * for the Find command: after an accepted dialog it moves the choice into Find, from which the
 * next dialog in the same test is opened. Enter wraps that up to put a pattern into the history.
 * Tests that need lower-case digits set the options before they create the dialog they check.
 */
#include "platform/MessageBox.h"
#include "search/FindDialog.h"
#include "search/FindDialogTable.h"
#include "tests/AppFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class FindDialogTest : public AppFixture {
protected:
    static QLineEdit* Edit(FindDialog& d, int id) { return d.ItemAs<QComboBox>(id)->lineEdit(); }
    // Types each character as a key with that text, as a keyboard layout would give it.
    static void Type(FindDialog& d, int id, const QString& keys) {
        // One key at a time makes the change handler run after each character, where SetItemText
        // changes the whole field at once.
        for (const QChar c : keys) {
            QTest::sendKeyEvent(QTest::Press, Edit(d, id), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, Edit(d, id), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
    }
    // OK; the choice goes into what Find remembers, as the Find command puts it.
    bool Ok(FindDialog& d) {
        // The click runs CanClose; if that refuses, the dialog stays open and result() is not
        // Accepted.
        d.ItemAs<QAbstractButton>(ID_OK)->click();
        if (d.result() != QDialog::Accepted)
            return false;
        Find.Take(d.Choice(), Options().LCHex);
        return true;
    }
    // A Find dialog accepted with this hexadecimal pattern.
    void Enter(const QString& hex) {
        Find.ShowInCase(Options().LCHex);
        FindDialog d(nullptr, true, Find, Options(), Fonts());
        d.SetItemText(ID_FINDHEX, hex);
        // A failed ASSERT here leaves this helper but not the test that called it.
        ASSERT_TRUE(Ok(d));
    }

    // GoogleTest builds a new fixture for each test, so the history starts out empty every time.
    FindState Find;
};

} // namespace

TEST_F(FindDialogTest, FirstUseStartsEmptyFromTheBeginningWithCaseSensitive) {
    FindDialog d(nullptr, true, Find, Options(), Fonts());
    EXPECT_EQ(d.windowTitle(), "Hexlark: Find");
    EXPECT_EQ(d.ItemText(ID_FINDTEXT), "");
    EXPECT_EQ(d.ItemText(ID_FINDHEX), "");
    EXPECT_TRUE(d.IsChecked(FF_BEGINNING));
    EXPECT_TRUE(d.IsChecked(ID_MATCHCASE));
    EXPECT_EQ(Edit(d, ID_FINDTEXT)->maxLength(), 32);
    EXPECT_EQ(Edit(d, ID_FINDHEX)->maxLength(), 64);
}

TEST_F(FindDialogTest, TheTwoFieldsStayInStep) {
    FindDialog d(nullptr, true, Find, Options(), Fonts());
    d.show();
    Type(d, ID_FINDTEXT, "AB");
    EXPECT_EQ(d.ItemText(ID_FINDHEX), "4142");
    d.SetItemText(ID_FINDTEXT, QStringLiteral("\u00ff"));
    EXPECT_EQ(d.ItemText(ID_FINDHEX), "FF");
    d.SetItemText(ID_FINDTEXT, "");
    d.SetItemText(ID_FINDHEX, "");
    Type(d, ID_FINDHEX, "4");
    EXPECT_EQ(d.ItemText(ID_FINDTEXT), ""); // half a byte changes nothing
    Type(d, ID_FINDHEX, "1");
    EXPECT_EQ(d.ItemText(ID_FINDTEXT), "A");
    // Not a digit: removed at once, the caret after the last valid digit.
    Type(d, ID_FINDHEX, "g");
    EXPECT_EQ(d.ItemText(ID_FINDHEX), "41");
    EXPECT_EQ(Edit(d, ID_FINDHEX)->cursorPosition(), 2);
    // The space is dropped and the 4 stays, which makes three digits.
    Type(d, ID_FINDHEX, " 4");
    EXPECT_EQ(d.ItemText(ID_FINDHEX), "414");
    EXPECT_EQ(Edit(d, ID_FINDHEX)->cursorPosition(), 3);
    // A refused key in the middle must leave the caret there, not send it to the end.
    Edit(d, ID_FINDHEX)->setCursorPosition(1);
    Type(d, ID_FINDHEX, "x");
    EXPECT_EQ(d.ItemText(ID_FINDHEX), "414");
    EXPECT_EQ(Edit(d, ID_FINDHEX)->cursorPosition(), 1);
}

TEST_F(FindDialogTest, LowercaseHexWritesSmallDigits) {
    Options().LCHex = true;
    Options().HexDigits.SetLowerCase(true);
    FindDialog d(nullptr, true, Find, Options(), Fonts());
    d.SetItemText(ID_FINDTEXT, QStringLiteral("\u00ff"));
    EXPECT_EQ(d.ItemText(ID_FINDHEX), "ff");
}

TEST_F(FindDialogTest, TheTextFieldHoldsOnlyCharactersOfTheFontsSet) {
    FindDialog ansi(nullptr, true, Find, Options(), Fonts());
    ansi.show();
    // Two of the four characters are in the ANSI set: a is 61 and the euro sign 80.
    Type(ansi, ID_FINDTEXT, QStringLiteral("a\u2591\u20ac\u4e2d"));
    EXPECT_EQ(ansi.ItemText(ID_FINDTEXT), QStringLiteral("a\u20ac")); // the box glyph is OEM only
    EXPECT_EQ(ansi.ItemText(ID_FINDHEX), "6180");
    EXPECT_EQ(Edit(ansi, ID_FINDTEXT)->cursorPosition(), 2);
    FindDialog oem(nullptr, false, Find, Options(), Fonts());
    oem.show();
    // Here the euro sign is the one refused; the others are 61, B0 and 82.
    Type(oem, ID_FINDTEXT, QStringLiteral("a\u2591\u20ac\u00e9"));
    EXPECT_EQ(oem.ItemText(ID_FINDTEXT), QStringLiteral("a\u2591\u00e9"));
    EXPECT_EQ(oem.ItemText(ID_FINDHEX), "61B082");
    // 32 bytes of hexadecimal fill the Text field exactly; no more can be typed there.
    oem.SetItemText(ID_FINDHEX, QString(64, '4'));
    // 64 digits 4 are 32 bytes of 44, the letter D.
    EXPECT_EQ(oem.ItemText(ID_FINDTEXT), QString(32, 'D'));
    Type(oem, ID_FINDTEXT, "E");
    EXPECT_EQ(oem.ItemText(ID_FINDTEXT), QString(32, 'D'));
}

TEST_F(FindDialogTest, AByteZeroEndsOnlyTheTextFieldsDisplay) {
    FindDialog d(nullptr, true, Find, Options(), Fonts());
    // The bytes are 41, 00 and 42; the text display ends at the second.
    d.SetItemText(ID_FINDHEX, "410042");
    EXPECT_EQ(d.ItemText(ID_FINDTEXT), "A");
    ASSERT_TRUE(Ok(d));
    EXPECT_EQ(Find.FindHistory[0], "410042");
    // Chosen again from the Text list, the whole pattern comes back.
    Enter("43");
    FindDialog again(nullptr, true, Find, Options(), Fonts());
    ASSERT_EQ(again.Items(ID_FINDTEXT), QStringList({"C", "A"}));
    // The Text row shows just A, so the digits have to come from the same row of the Hex list.
    again.SetCurrentIndex(ID_FINDTEXT, 1);
    EXPECT_EQ(again.ItemText(ID_FINDHEX), "410042");
    EXPECT_EQ(again.ItemText(ID_FINDTEXT), "A");
}

TEST_F(FindDialogTest, OkChecksTheDigitsAndStoresTheChoice) {
    FindDialog d(nullptr, true, Find, Options(), Fonts());
    d.show();
    EXPECT_FALSE(Ok(d)); // empty: a beep only
    EXPECT_EQ(Beeps, 1);
    EXPECT_TRUE(Messages.empty());
    d.SetItemText(ID_FINDHEX, "414");
    EXPECT_FALSE(Ok(d));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text,
              "The Hex Search Pattern must contain an even number of hexadecimal digits.");
    EXPECT_EQ(Messages[0].Caption, "Hexlark: Error in Hex Value");
    EXPECT_EQ(Messages[0].Kind, MessageKind::Error);
    EXPECT_TRUE(Messages[0].Beeped);
    EXPECT_EQ(d.ItemText(ID_FINDHEX), "414"); // as the user left it
    // Typed with small letters; the history gets capitals, because Take is passed LCHex, which is
    // off here.
    d.SetItemText(ID_FINDHEX, "4142ab");
    d.Check(FF_END, true);
    d.Check(ID_MATCHCASE, false);
    EXPECT_TRUE(Ok(d));
    // Index 0, so the two refused attempts left nothing in the history.
    EXPECT_EQ(Find.FindLast, 0);
    EXPECT_EQ(Find.FindHistory[0], "4142AB");
    EXPECT_EQ(Find.FindFrom, SearchFrom::End);
    EXPECT_FALSE(Find.FindMatchCase);
    // The next dialog opens as this one was left.
    FindDialog next(nullptr, true, Find, Options(), Fonts());
    EXPECT_EQ(next.ItemText(ID_FINDHEX), "4142AB");
    EXPECT_EQ(next.ItemText(ID_FINDTEXT), QStringLiteral("AB\u00ab"));
    EXPECT_TRUE(next.IsChecked(FF_END));
    EXPECT_FALSE(next.IsChecked(ID_MATCHCASE));
}

// Typed fast, as a user who knows the keys does: the mnemonic's button is chosen before
// Enter is handled, with no time for the events between.
TEST_F(FindDialogTest, AMnemonicFollowedAtOnceByEnterSearchesWhereItSays) {
    // A start other than Beginning, so that the result below can come from the mnemonic alone.
    Find.FindFrom = SearchFrom::End;
    FindDialog d(nullptr, true, Find, Options(), Fonts());
    d.show();
    d.activateWindow();
    // Until the window is active Qt does not act on its mnemonics, and focusWidget() can be null.
    ASSERT_TRUE(WaitFor([&] { return d.isActiveWindow(); }));
    Type(d, ID_FINDTEXT, "hello");
    QTest::keyClick(&d, Qt::Key_B, Qt::AltModifier);
    // Enter goes to whichever control has the focus after the mnemonic, as it would from a
    // keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Choice().Hex, "68656C6C6F");
    EXPECT_EQ(d.Choice().From, SearchFrom::Beginning);
}

TEST_F(FindDialogTest, CancelStoresNothing) {
    FindDialog d(nullptr, true, Find, Options(), Fonts());
    d.SetItemText(ID_FINDHEX, "41");
    d.Check(FF_END, true);
    d.ItemAs<QAbstractButton>(ID_CANCEL)->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(Find.FindLast, -1);
    EXPECT_EQ(Find.FindFrom, SearchFrom::Beginning);
}

TEST_F(FindDialogTest, HistoryKeepsSixteenNewestFirstInTheCurrentCase) {
    // A0 to B0 are 17 patterns, one more than the history holds.
    for (int i = 0; i < 17; ++i)
        Enter(QStringLiteral("%1").arg(0xA0 + i, 2, 16));
    EXPECT_EQ(Find.FindLast, 15);
    EXPECT_EQ(Find.FindHistory[0], "A1"); // A0 was pushed out
    Enter("a5");                          // already there: current, not moved
    // A5 is 4 places after A1, which is now at index 0.
    EXPECT_EQ(Find.FindCurrent, 4);
    EXPECT_EQ(Find.FindHistory[15], "B0");
    Options().SetLowerCase(true);
    Find.ShowInCase(true); // as the Find command does before it opens the dialog
    FindDialog d(nullptr, true, Find, Options(), Fonts());
    const QStringList items = d.Items(ID_FINDHEX);
    ASSERT_EQ(items.size(), 16);
    EXPECT_EQ(items.front(), "b0");
    EXPECT_EQ(items.back(), "a1");
    EXPECT_EQ(d.ItemText(ID_FINDHEX), "a5"); // the current entry
    // Capitals against a history in small letters: the entry is found all the same, so no new one
    // pushes a1 out.
    d.SetItemText(ID_FINDHEX, "B0");
    ASSERT_TRUE(Ok(d));
    EXPECT_EQ(Find.FindCurrent, 15);
    EXPECT_EQ(Find.FindLast, 15);
}

TEST_F(FindDialogTest, PastedJunkLeavesOnlyWhatIsValid) {
    FindDialog d(nullptr, true, Find, Options(), Fonts());
    d.show();
    QLineEdit* hex = Edit(d, ID_FINDHEX);
    hex->setFocus();
    hex->insert(QString(10000, 'z') + "41" + QString(5000, '4'));
    EXPECT_LE(d.ItemText(ID_FINDHEX).size(), 64);
    // The valid characters in the input are 4 and 1, so a test for decimal digits is enough.
    for (QChar c : d.ItemText(ID_FINDHEX))
        EXPECT_TRUE(c.isDigit()) << int(c.unicode());
    // The x between them keeps the two surrogates from forming a pair, and neither half is in the
    // set.
    d.SetItemText(ID_FINDTEXT, QString::fromUtf16(u"\xD800x\xDFFF"));
    EXPECT_EQ(d.ItemText(ID_FINDTEXT), "x");
    EXPECT_EQ(d.ItemText(ID_FINDHEX), "78");
}
