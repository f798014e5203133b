/*
 * Drives the real dialog through its widgets and checks three places where a choice can land: the
 * running options, the profile file and the refresh timer. Show builds the dialog through
 * PreferencesCommand, so Save in a test runs the same connections as the menu command. Type and
 * Save act as the user would, and Restart then shows what the next start reads back. The tests
 * keep apart what applies at once, which is the numbers and the font of new windows, from what
 * waits for the next start.
 */
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "platform/MessageBox.h"
#include "platform/WindowTimer.h"
#include "settings/IniProfile.h"
#include "settings/KeptOptions.h"
#include "settings/PrefDialog.h"
#include "settings/PrefDialogTable.h"
#include "settings/PreferencesCommand.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// Dialog does not own its target: it turns null when the frame deletes the dialog, and deleting
// null does nothing. That lets TearDown and Show delete it without asking whether a restart came
// first.
class PrefDialogTest : public AppFixture {
protected:
    // The dialog goes before the frame it belongs to.
    void TearDown() override {
        delete Dialog;
        AppFixture::TearDown();
    }
    PrefDialog& Show() {
        // The old dialog goes before Prefs is replaced, since its connections hold a pointer to
        // the command that made it.
        delete Dialog;
        // The dialog as the menu command runs it, wired to what Save applies.
        Prefs = std::make_unique<PreferencesCommand>(MainFrame(), Options(),
                                                     *MainFrame()->RefreshTimer());
        // The frame is the parent and would delete the dialog, so the unique pointer gives it up
        // here.
        Dialog = Prefs->MakeDialog().release();
        Dialog->show();
        return *Dialog;
    }
    QLineEdit* Field(int id) const { return Dialog->ItemAs<QLineEdit>(id); }
    // Replaces the field's text by typing, as a user would.
    void Type(int id, const QString& keys) {
        // Clearing comes first as a step of its own, so that typing an empty string really leaves
        // the field empty.
        Field(id)->selectAll();
        QTest::keyClick(Field(id), Qt::Key_Delete);
        QTest::keyClicks(Field(id), keys);
    }
    // Save; whether the dialog ended.
    bool Save() {
        // A refused Save leaves the result at its initial value, which equals Rejected. A test
        // that must tell refusal from Cancel also looks at whether the dialog is still visible.
        Dialog->ItemAs<QAbstractButton>(ID_OK)->click();
        return Dialog->result() == QDialog::Accepted;
    }
    // A child of the frame, so a restart takes it away.
    QPointer<PrefDialog> Dialog;
    std::unique_ptr<PreferencesCommand> Prefs;
};

} // namespace

TEST_F(PrefDialogTest, StartsFromTheRunningProgram) {
    Options().Capture = 40000;
    MainFrame()->Command(CM_LCHEX);
    Options().DefaultFont = FontChoiceFor(CM_COURIERFONT);
    PrefDialog& d = Show();
    EXPECT_EQ(d.ItemText(ID_PREFCAPTURE), "40000");
    // The field was filled as a blank and 5000, to five places; the filter has taken the blank
    // away.
    EXPECT_EQ(d.ItemText(ID_PREFINTERVAL), "5000");
    EXPECT_TRUE(d.IsChecked(ID_PREFLCHEX));
    EXPECT_FALSE(d.IsChecked(ID_PREFHEXOFFSETS));
    EXPECT_TRUE(d.IsChecked(ID_PREFCOURIER));
    // A widget has the focus only in an active window, and the platform running the tests may not
    // activate this one.
    EXPECT_TRUE(d.Item(ID_PREFCOURIER)->hasFocus() || !d.isActiveWindow());
    EXPECT_EQ(d.windowTitle(), "Hexlark Preferences");
}

TEST_F(PrefDialogTest, NumberFieldsKeepOnlyDigitsWithTheCaretWhereTyped) {
    Show();
    Type(ID_PREFINTERVAL, "12a");
    EXPECT_EQ(Field(ID_PREFINTERVAL)->text(), "12");
    EXPECT_EQ(Field(ID_PREFINTERVAL)->cursorPosition(), 2);
    // The 5 goes in at the caret, so 125 also proves that removing the letter left the caret at
    // the end.
    QTest::keyClicks(Field(ID_PREFINTERVAL), "5");
    EXPECT_EQ(Field(ID_PREFINTERVAL)->text(), "125");
    Field(ID_PREFCAPTURE)->setCursorPosition(1);
    QTest::keyClicks(Field(ID_PREFCAPTURE), "x");
    EXPECT_EQ(Field(ID_PREFCAPTURE)->text(), "250");
    EXPECT_EQ(Field(ID_PREFCAPTURE)->cursorPosition(), 1);
    // The field's length cuts the paste to seven nines before the letters are reached.
    Field(ID_PREFCAPTURE)->setText(QString(10000, QLatin1Char('9')) + "zz"); // a long paste
    EXPECT_EQ(Field(ID_PREFCAPTURE)->text(), "9999999");
}

TEST_F(PrefDialogTest, SaveChecksTheIntervalThenTheCapture) {
    // The rows sit on both sides of each limit: 49 and 65536 fail for the interval while 50
    // passes, and 0 and 65536 fail for the capture while 65535 passes. The empty interval counts
    // as 0. In the first three rows the capture is valid, so the one message must come from the
    // interval.
    const struct {
        const char* Interval;
        const char* Capture;
        const char* Message; // empty: saved
        unsigned IntervalAfter;
    } cases[] = {
        {"49", "250", "The Auto-Refresh interval must be in the range 50 to 65535 milliseconds.",
         5000},
        {"65536", "250", "The Auto-Refresh interval must be in the range 50 to 65535 milliseconds.",
         5000},
        {"", "250", "The Auto-Refresh interval must be in the range 50 to 65535 milliseconds.",
         5000},
        // The interval is in force for the run even though the capture fails.
        {"700", "0", "The capture value must be in the range 1 to 65535 characters.", 700},
        {"800", "65536", "The capture value must be in the range 1 to 65535 characters.", 800},
        {"0050", "65535", "", 50},
    };
    for (const auto& c : cases) {
        // An interval that passed stays in force after a refused Save, so 700 would carry over
        // into the next row without this.
        Options().Interval = 5000;
        Messages.clear();
        Show();
        Type(ID_PREFINTERVAL, c.Interval);
        Type(ID_PREFCAPTURE, c.Capture);
        const bool saved = Save();
        EXPECT_EQ(Options().Interval, c.IntervalAfter) << c.Interval;
        if (*c.Message == '\0') {
            EXPECT_TRUE(saved);
            EXPECT_TRUE(Messages.empty());
            continue;
        }
        EXPECT_FALSE(saved) << c.Interval;
        EXPECT_TRUE(Dialog->isVisible());
        ASSERT_EQ(Messages.size(), 1u) << c.Interval;
        EXPECT_EQ(Messages[0].Text, c.Message);
        EXPECT_EQ(Messages[0].Caption, "Hexlark: Error in Preferences");
        EXPECT_EQ(Messages[0].Kind, MessageKind::Error);
        EXPECT_TRUE(Messages[0].Beeped);
        // This holds because the one row that saves comes last; a saving row placed earlier would
        // leave a profile behind for the rows after it.
        EXPECT_EQ(ReadProfile(), "") << "nothing is written";
    }
}

TEST_F(PrefDialogTest, SavedNumbersAreWrittenAsTypedAndReadBackAtTheNextStart) {
    Show();
    Type(ID_PREFINTERVAL, "0050");
    Type(ID_PREFCAPTURE, "00300");
    ASSERT_TRUE(Save());
    // The running option is the number, while the profile below keeps the typed zeros.
    EXPECT_EQ(Options().Capture, 300u);
    const std::string text = ReadProfile();
    EXPECT_NE(text.find("Interval=0050\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Capture=00300\n"), std::string::npos) << text;
    Restart();
    // The zeros do not make it octal: 0050 is 50, not 40.
    EXPECT_EQ(Options().Interval, 50u);
    EXPECT_EQ(Options().Capture, 300u);
}

TEST_F(PrefDialogTest, ANewIntervalTakesEffectAtOnceWithAutoRefreshOn) {
    // The timer must already be running, because a new interval restarts it only while
    // Auto-Refresh is on.
    MainFrame()->Command(CM_AUTOREFRESH);
    ASSERT_EQ(MainFrame()->RefreshTimer()->Interval(), 5000);
    Show();
    Type(ID_PREFINTERVAL, "1000");
    ASSERT_TRUE(Save());
    EXPECT_TRUE(MainFrame()->RefreshTimer()->IsActive());
    EXPECT_EQ(MainFrame()->RefreshTimer()->Interval(), 1000);
}

TEST_F(PrefDialogTest, OptionBoxesChangeTheNextStartOnly) {
    DumpWindow* open = Open(Dir.Write("a", "x"));
    // The running option and the box are made to differ, so the checks can tell which of the two
    // each start uses.
    MainFrame()->Command(CM_HEXOFFSETS);
    PrefDialog& d = Show();
    EXPECT_TRUE(d.IsChecked(ID_PREFHEXOFFSETS));
    d.Check(ID_PREFHEXOFFSETS, false);
    d.Check(ID_PREFTERMINAL, true);
    d.Check(ID_PREFSTAYTILED, true);
    ASSERT_TRUE(Save());
    EXPECT_TRUE(Options().HexOffsets);
    EXPECT_FALSE(Options().StayTiled);
    // The font is the one choice here that acts before a restart, and then just for windows opened
    // later: the open one keeps its font and the next gets the new one.
    EXPECT_EQ(open->State().ViewFont.MenuId, CM_SYSTEMFONT);
    EXPECT_EQ(Open(Dir.Write("b", "y"))->State().ViewFont.MenuId, CM_TERMINALFONT);
    Restart();
    EXPECT_FALSE(Options().HexOffsets);
    EXPECT_TRUE(Options().StayTiled);
    EXPECT_EQ(Options().DefaultFont.MenuId, CM_TERMINALFONT);
}

TEST_F(PrefDialogTest, TheWatchingOptionsAreKeptAfterTheOtherKeys) {
    MainFrame()->Command(CM_HIGHLIGHTCHANGES);
    PrefDialog& d = Show();
    EXPECT_TRUE(d.IsChecked(ID_PREFHIGHLIGHT));
    EXPECT_FALSE(d.IsChecked(ID_PREFFOLLOWEND));
    d.Check(ID_PREFHIGHLIGHT, false);
    d.Check(ID_PREFFOLLOWEND, true);
    ASSERT_TRUE(Save());
    EXPECT_TRUE(Options().HighlightChanges); // for the next start only
    EXPECT_FALSE(Options().FollowEnd);
    // The number fields were not touched, so this also shows that the blanks they were filled with
    // do not reach the file.
    EXPECT_TRUE(ReadProfile().ends_with("Interval=5000\nCapture=250\nHighlightChanges=0\n"
                                        "FollowEnd=1\n"))
        << ReadProfile();
    Restart();
    EXPECT_FALSE(Options().HighlightChanges);
    EXPECT_TRUE(Options().FollowEnd);
}

// A row with another option's check box would keep the wrong key.
TEST_F(PrefDialogTest, EachCheckBoxAloneIsSavedUnderItsOwnKey) {
    for (const KeptOption& option : KeptOptions()) {
        const auto* flag = std::get_if<KeptFlag>(&option.Kind);
        if (!flag || !flag->Control)
            continue;
        PrefDialog& d = Show();
        // Every box is set, not just the one under test, so the result does not depend on what the
        // running program has switched on.
        for (const KeptOption& other : KeptOptions())
            if (const auto* f = std::get_if<KeptFlag>(&other.Kind); f && f->Control)
                d.Check(f->Control, &other == &option);
        ASSERT_TRUE(Save());
        const std::string text = ReadProfile();
        for (const KeptOption& other : KeptOptions()) {
            const auto* f = std::get_if<KeptFlag>(&other.Kind);
            if (!f || !f->Control)
                continue;
            // Appended to a string of its own: a literal before a temporary string made
            // g++ 12 warn of an overlapping copy (-Wrestrict) at -O2.
            std::string line = "\n";
            // The line break in front ties the key to the start of a line, and the one after the
            // digit to its end, so a key that ends another key, or a longer value, cannot match.
            line += other.Key;
            line += &other == &option ? "=1\n" : "=0\n";
            EXPECT_NE(text.find(line), std::string::npos) << option.Key << "\n" << text;
        }
    }
}

TEST_F(PrefDialogTest, CancelChangesNothing) {
    MainFrame()->Command(CM_AUTOREFRESH);
    PrefDialog& d = Show();
    // 60 is a valid interval, so it would show up in the options and the timer if typing alone
    // applied it.
    Type(ID_PREFINTERVAL, "60");
    d.Check(ID_PREFTERMINAL, true);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(Options().Interval, 5000u);
    EXPECT_EQ(Options().DefaultFont.MenuId, CM_SYSTEMFONT);
    EXPECT_EQ(MainFrame()->RefreshTimer()->Interval(), 5000);
    EXPECT_EQ(ReadProfile(), "");
}

TEST_F(PrefDialogTest, AProfileThatCannotBeWrittenIsLeftWholeAndSaysSo) {
    WriteProfile("[Hexlark]\nFont=1\n");
    const ProfileWriteCalls saved = ProfileWriteSeam();
    // Every write fails as on a full disk. The real calls are put back straight after Save, before
    // a check can end the test.
    ProfileWriteSeam().Write = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    Show();
    Type(ID_PREFINTERVAL, "900");
    const bool closed = Save();
    ProfileWriteSeam() = saved;
    // The dialog has already been accepted when the write fails, so it closes and a warning
    // follows; the interval stays in force.
    EXPECT_TRUE(closed);
    EXPECT_EQ(Options().Interval, 900u);
    EXPECT_EQ(ReadProfile(), "[Hexlark]\nFont=1\n");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Kind, MessageKind::Warning);
    EXPECT_TRUE(Messages[0].Text.startsWith("Cannot save the preferences"));
}

TEST_F(PrefDialogTest, TheMenuCommandRunsItUnderItsHelpContext) {
    long seen = 0;
    // Command does not return while the dialog is open, so this has to be queued first. It fires
    // inside the dialog's own event loop, reads the help context there and then ends the dialog so
    // that Command can return.
    QTimer::singleShot(0, [&seen] {
        seen = HelpContext();
        if (QWidget* modal = QApplication::activeModalWidget())
            static_cast<QDialog*>(modal)->reject();
    });
    MainFrame()->Command(CM_PREFERENCES);
    EXPECT_EQ(seen, HC_PREFERENCES);
    EXPECT_EQ(HelpContext(), HC_NONE);
}
