/*
 * Checks that F1, the right mouse button and the Help menu ask for the right topic across the
 * whole application: the frame, dump windows, the information window, the open dialog and its
 * error box. AppFixture supplies a main frame and a recording engine, whose list of calls is what
 * most tests compare. Input for a modal dialog has to be queued before the command that opens it,
 * because that command does not return until the dialog closes. The later tests send keys to a
 * top-level window instead of a widget, so the keyboard focus decides who answers.
 */
#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "app/OpenDialog.h"
#include "app/OpenDialogTable.h"
#include "core/CommandIds.h"
#include "inspect/InfoWindow.h"
#include "platform/Help.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBox.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace {

class HelpTest : public AppFixture {
protected:
    // Copies the recorded calls without their file names, so that expected lists can leave the
    // file empty. The file itself is checked once, through Help.Calls.
    std::vector<HelpCall> Calls() const {
        std::vector<HelpCall> out = Help.Calls;
        for (HelpCall& c : out)
            c.File.clear();
        return out;
    }
};

// Runs input on whatever modal window is open once the event loop runs, then closes it
// once what the input posted has run.
void InModalThenClose(const std::function<void(QWidget* modal)>& input) {
    QTimer::singleShot(0, [input] {
        QWidget* modal = QApplication::activeModalWidget();
        // ASSERT leaves only this lambda: without a modal window neither the input nor the closing
        // below takes place, and the test function itself goes on.
        ASSERT_NE(modal, nullptr);
        input(modal);
        // The modal window is the timer's context object, so the call is dropped if the window is
        // destroyed first.
        QTimer::singleShot(0, modal, &QWidget::close);
    });
}

// Input as the system delivers it: an event on the stack, sent to the window, which hands
// it to its widgets. Successive events share their address.
void Deliver(QWindow* window, bool key) {
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    // The cast gives both branches the common type QEvent*; two pointers to different event
    // classes would not compile.
    QCoreApplication::sendEvent(window, key ? static_cast<QEvent*>(&f1) : &right);
}

// Presses F1 as the keyboard does: the key reaches the window first.
void F1InModalThenClose() {
    InModalThenClose([](QWidget* modal) { QTest::keyClick(modal->windowHandle(), Qt::Key_F1); });
}

} // namespace

TEST_F(HelpTest, F1AndTheRightButtonOpenTheCurrentTopic) {
    QTest::keyClick(MainFrame()->Client(), Qt::Key_F1);
    // With no window open and no context set, F1 asks for the index.
    EXPECT_EQ(Calls(), (std::vector<HelpCall>{{HelpAsked::Index, 0, {}}}));
    DumpWindow* w = Open(Dir.Write("a", "abc"));
    {
        // The scope ends before the checks, which is fine because the context was recorded when
        // the input arrived.
        const HelpScope finding(HC_FIND);
        QTest::keyClick(w, Qt::Key_F1);
        QTest::mouseClick(w->viewport(), Qt::RightButton);
    }
    EXPECT_EQ(Calls().back(), (HelpCall{HelpAsked::Topic, HC_FIND, {}}));
    // One call for the index, one for F1 and one for the right button.
    EXPECT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Help.Calls.back().File, HelpFileName());
    EXPECT_TRUE(HelpUsed());
}

TEST_F(HelpTest, HelpMenuCommands) {
    for (int id : {CM_HELPINDEX, CM_HELPCOMMANDS, CM_HELPHOWTO, CM_HELPUSING})
        MainFrame()->Command(id);
    EXPECT_EQ(Calls(), (std::vector<HelpCall>{{HelpAsked::Index, 0, {}},
                                              {HelpAsked::Topic, HC_COMMANDS, {}},
                                              {HelpAsked::Topic, HC_HOWTO, {}},
                                              {HelpAsked::UsingHelp, 0, {}}}));
}

TEST_F(HelpTest, InformationWindowAlwaysHasItsOwnTopic) {
    DumpWindow* w = Open(Dir.Write("a", "abc"));
    MainFrame()->Command(CM_INFO);
    // A different context is current here, yet both inputs must give HC_INFO.
    const HelpScope elsewhere(HC_GOTO);
    QTest::keyClick(InfoWindow::Of(*w), Qt::Key_F1);
    QTest::mouseClick(InfoWindow::Of(*w), Qt::RightButton);
    EXPECT_EQ(Calls(), (std::vector<HelpCall>{{HelpAsked::Topic, HC_INFO, {}},
                                              {HelpAsked::Topic, HC_INFO, {}}}));
}

TEST_F(HelpTest, F1InTheOpenDialogAndItsErrorBoxOpensTheOpenTopic) {
    // Queued first: the timer fires in the event loop of the dialog that the next line opens.
    F1InModalThenClose();
    MainFrame()->Command(CM_OPEN);
    EXPECT_EQ(Calls(), (std::vector<HelpCall>{{HelpAsked::Topic, HC_OPEN, {}}}));
    // The command set HC_OPEN for as long as the dialog was open; nothing of it may remain.
    EXPECT_EQ(HelpContext(), HC_NONE);

    // The real message box this time, shown by the dialog's OK.
    MessageBoxes().Show = nullptr;
    std::string path = "*";
    // The dialog is built directly here and not by the command, so the test sets the context
    // itself.
    const HelpScope opening(HC_OPEN);
    OpenDialog dialog(MainFrame(), path, Options().Intl);
    dialog.show();
    // The file does not exist, so OK brings up the error box instead of accepting the dialog.
    dialog.SetItemText(ID_FNAME, QString::fromStdString(Dir.File("missing")));
    F1InModalThenClose();
    dialog.ItemAs<QAbstractButton>(ID_OK)->click();
    // The list still holds the call from the first half, so the one from the box makes it two. The
    // next line then rules out a third.
    EXPECT_TRUE(WaitFor([this] { return Help.Calls.size() >= 2; }));
    EXPECT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls().back(), (HelpCall{HelpAsked::Topic, HC_OPEN, {}}));
}

// The first exit comes with no help asked for and must leave the engine untouched; after the
// restart a request for the index makes the same command end with a Quit.
TEST_F(HelpTest, ExitQuitsHelpOnlyWhenItWasUsed) {
    MainFrame()->Command(CM_EXIT);
    EXPECT_TRUE(Help.Calls.empty());
    Restart();
    MainFrame()->Command(CM_HELPINDEX);
    MainFrame()->Command(CM_EXIT);
    EXPECT_EQ(Calls().back(), (HelpCall{HelpAsked::Quit, 0, {}}));
}

TEST_F(HelpTest, EveryF1AndRightClickInADialogGivesHelp) {
    // F1 on the name field goes on up to the dialog; a right click reaches the dialog as a
    // new event for each widget it passes.
    for (const bool key : {true, false}) {
        Help.Calls.clear();
        // Three deliveries must give exactly three calls. Fewer would mean that a new press was
        // taken for a repeat of the last, which a comparison of event addresses could cause; more
        // would mean that several widgets answered the same press.
        InModalThenClose([key](QWidget* modal) {
            for (int i = 0; i < 3; ++i)
                Deliver(modal->windowHandle(), key);
        });
        MainFrame()->Command(CM_OPEN);
        EXPECT_EQ(Calls(), std::vector<HelpCall>(3, HelpCall{HelpAsked::Topic, HC_OPEN, {}}))
            << key;
    }
}

TEST_F(HelpTest, F1InTheViewerOverADialogIsHelpOnHelp) {
    // Declared outside the lambda, so that it outlives the dialog, which is closed before the
    // command returns.
    HelpViewer viewer;
    InModalThenClose([&viewer](QWidget*) {
        viewer.ShowContext(HelpFileName(), HC_OPEN);
        // Showing the viewer over a dialog may hide and show its window again, so the key waits
        // until the window is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        QTest::keyClick(viewer.windowHandle(), Qt::Key_F1);
        FlushPosted();
    });
    MainFrame()->Command(CM_OPEN);
    // The key is set even when the help file cannot be read, so this does not depend on the file
    // being there.
    EXPECT_EQ(viewer.CurrentKey(), HelpFile::UsingKey);
    // The recording engine must stay empty: the F1 belongs to the viewer and may not reach the
    // dialog below as well.
    EXPECT_TRUE(Calls().empty());
}

TEST_F(HelpTest, TheClientTakesTheKeysWhenTheLastWindowCloses) {
    DumpFrame* frame = MainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    // The value 0 stands for closing the window through its own subwindow instead of a command.
    for (const int closing : std::initializer_list<int>{CM_CLOSECHILDREN, 0}) {
        DumpWindow* w = Open(Dir.Write("a", "abc"));
        ASSERT_TRUE(WaitFor([w] { return w->hasFocus(); }));
        if (closing)
            frame->Command(closing);
        else
            w->SubWindow()->close();
        ASSERT_TRUE(WaitFor([frame] { return frame->Client()->hasFocus(); }));
        Help.Calls.clear();
        // Sent to the frame's window, the key goes to the widget with the focus. If closing the
        // last window left the focus nowhere, no call would follow.
        QTest::keyClick(frame->windowHandle(), Qt::Key_F1);
        EXPECT_EQ(Calls(), (std::vector<HelpCall>{{HelpAsked::Index, 0, {}}}));
    }
}

TEST_F(HelpTest, TheInformationWindowTakesTheKeys) {
    // 100000 bytes give the dump room to scroll; with a short file TopLine would stay 0 wherever
    // Page Down went.
    DumpWindow* w = Open(Dir.Write("a", std::string(100000, 'x')));
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainFrame()));
    for (int round = 0; round < 2; ++round) { // opened, then brought to the top
        MainFrame()->Command(CM_INFO);
        ASSERT_TRUE(WaitFor([w] { return InfoWindow::Of(*w) && InfoWindow::Of(*w)->hasFocus(); }));
        QTest::keyClick(InfoWindow::Of(*w)->windowHandle(), Qt::Key_PageDown);
        QTest::keyClick(InfoWindow::Of(*w)->windowHandle(), Qt::Key_F1);
        // Page Down went to the information window, so the dump behind it has not moved.
        EXPECT_EQ(w->State().TopLine, 0);
        EXPECT_EQ(Calls().back(), (HelpCall{HelpAsked::Topic, HC_INFO, {}}));
        // Gives the focus back to the dump, so that the second round, with the information window
        // already open, has to move it again.
        MainFrame()->activateWindow();
        w->setFocus();
        ASSERT_TRUE(WaitFor([w] { return w->hasFocus(); }));
    }
    // One F1 in each of the two rounds.
    EXPECT_EQ(Calls().size(), 2u);
}
