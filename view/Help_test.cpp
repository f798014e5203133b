/*
 * Sends simulated keys, clicks and menu commands to the frame and its windows and compares the
 * help calls that result, as recorded in Help.Calls. Requests from modal windows travel through
 * the event loop, so the test for those arms a timer first and then opens the window. The current
 * topic is the shared App->HelpContext, which several tests set before the input.
 */
#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "app/OpenDialog.h"
#include "core/CommandIds.h"
#include "core/ControlIds.h"
#include "platform/MessageBox.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"
#include "view/Help.h"
#include "view/InfoWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

class HelpTest : public AppFixture {
protected:
    // Works on a copy with the file name blanked, so expected calls need only a command and a
    // number while Help.Calls keeps the name.
    std::vector<HelpCall> Calls() const {
        std::vector<HelpCall> out = Help.Calls;
        for (HelpCall& c : out)
            c.File.clear();
        return out;
    }
};

// Presses F1 in whatever modal window is open once the event loop runs, then closes it.
void F1InModalThenClose() {
    QTimer::singleShot(50, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        QTest::keyClick(modal, Qt::Key_F1);
        // F1 in a modal window only posts a request to the client; the delay lets it be handled
        // before the window closes.
        QTimer::singleShot(50, [modal] { modal->close(); });
    });
}

} // namespace

TEST_F(HelpTest, F1AndTheRightButtonOpenTheCurrentTopic) {
    QTest::keyClick(App->MainFrame->Client(), Qt::Key_F1);
    EXPECT_EQ(Calls(), (std::vector<HelpCall>{{HELP_INDEX, 0, {}}}));
    DumpWindow* w = Open(Dir.Write("a", "abc"));
    App->HelpContext = HC_FIND;
    QTest::keyClick(w, Qt::Key_F1);
    QTest::mouseClick(w->viewport(), Qt::RightButton);
    App->HelpContext = HC_NONE;
    EXPECT_EQ(Calls().back(), (HelpCall{HELP_CONTEXT, HC_FIND, {}}));
    // One call from the client and two from the dump window, by F1 and by the right button.
    EXPECT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Help.Calls.back().File, App->HelpFile);
    EXPECT_TRUE(App->HelpUsed);
}

TEST_F(HelpTest, HelpMenuCommands) {
    for (int id : {CM_HELPINDEX, CM_HELPCOMMANDS, CM_HELPHOWTO, CM_HELPUSING})
        App->MainFrame->Command(id);
    EXPECT_EQ(Calls(), (std::vector<HelpCall>{{HELP_INDEX, 0, {}},
                                              {HELP_CONTEXT, HC_COMMANDS, {}},
                                              {HELP_CONTEXT, HC_HOWTO, {}},
                                              {HELP_HELPONHELP, 0, {}}}));
}

TEST_F(HelpTest, InformationWindowAlwaysHasItsOwnTopic) {
    DumpWindow* w = Open(Dir.Write("a", "abc"));
    App->MainFrame->Command(CM_INFO);
    // A different current topic, so that an information window that used it would fail the test.
    App->HelpContext = HC_GOTO;
    QTest::keyClick(w->InfoWin, Qt::Key_F1);
    QTest::mouseClick(w->InfoWin, Qt::RightButton);
    EXPECT_EQ(Calls(),
              (std::vector<HelpCall>{{HELP_CONTEXT, HC_INFO, {}}, {HELP_CONTEXT, HC_INFO, {}}}));
}

TEST_F(HelpTest, F1InTheOpenDialogAndItsErrorBoxOpensTheOpenTopic) {
    F1InModalThenClose();
    App->MainFrame->Command(CM_OPEN);
    EXPECT_EQ(Calls(), (std::vector<HelpCall>{{HELP_CONTEXT, HC_OPEN, {}}}));
    EXPECT_EQ(App->HelpContext, HC_NONE);

    // The real message box this time, shown by the dialog's OK.
    MessageBoxes().Show = nullptr;
    std::string path = "*";
    App->HelpContext = HC_OPEN;
    OpenDialog dialog(App->MainFrame, path);
    dialog.show();
    dialog.SetItemText(ID_FNAME, QString::fromStdString(Dir.File("missing")));
    // Armed before the click, which may not return while the message box is open.
    F1InModalThenClose();
    dialog.ItemAs<QAbstractButton>(ID_OK)->click();
    Settle(50);
    App->HelpContext = HC_NONE;
    EXPECT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls().back(), (HelpCall{HELP_CONTEXT, HC_OPEN, {}}));
}

TEST_F(HelpTest, ExitQuitsHelpOnlyWhenItWasUsed) {
    App->MainFrame->Command(CM_EXIT);
    EXPECT_TRUE(Help.Calls.empty());
    // Nothing called ShowHelp in the first run, so HelpUsed was still false at its exit; the
    // second half needs a new run.
    Restart();
    App->MainFrame->Command(CM_HELPINDEX);
    App->MainFrame->Command(CM_EXIT);
    EXPECT_EQ(Calls().back(), (HelpCall{HELP_QUIT, 0, {}}));
}
