/*
 * Checks help requests at two levels: the Help functions, whose calls are captured by a recording
 * engine, and the real HelpViewer window, which is driven by clicks, keys and links. The viewer
 * tests write a small help file to a temporary folder and judge the result by the current key, the
 * shown text and the state of the Back button. The modal dialog test sends its clicks through the
 * window system and follows the viewer's transient parent as dialogs open and close. The name of
 * the help file is shared by the whole program, so tests that change it with StartHelp put the old
 * one back at the end.
 */
#include "core/HelpContexts.h"
#include "platform/Help.h"
#include "platform/HelpViewer.h"
#include "tests/RecordingHelpEngine.h"
#include "tests/TempDir.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

const char* const Topics = "@topic index Hexlark Help Index\n"
                           "All topics.\n"
                           "@topic 300 Opening a File\n"
                           "Choose a file. See [[600]].\n"
                           "@topic 600 Going to an Offset\n"
                           "Type an offset.\n"
                           "@topic using Using Help\n"
                           "Click a link.\n";

// Matches the text exactly, including the "&" of the shortcut, and gives null when no button has
// it.
QPushButton* Button(const HelpViewer& viewer, const char* text) {
    for (QPushButton* b : viewer.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// A click that goes the way a real one does, through the window system, where input to
// windows blocked by a modal dialog is dropped.
void ClickThroughWindow(HelpViewer& viewer, QPushButton* button) {
    // The event goes to the viewer's window, not to the button, so the point must be in the
    // viewer's coordinates.
    const QPoint at = button->mapTo(&viewer, button->rect().center());
    QTest::mouseClick(viewer.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

// Plain text leaves out tags and link targets, so the tests compare what a reader sees.
QString Shown(const HelpViewer& viewer) {
    return viewer.Browser()->toPlainText();
}

} // namespace

// Each request reaches the engine in use with the help file of the run; no particular
// context is the index, and quitting is only for help that was shown.
TEST(Help, EachRequestReachesTheEngineWithTheFileOfTheRun) {
    const std::string before = HelpFileName();
    const std::string file = "/x/hexlark.hlp";
    struct Case {
        const char* name;
        std::function<void()> ask;
        std::vector<HelpCall> expected;
    };
    const std::vector<Case> cases = {
        {"topic", [] { Help::ShowTopic(300); }, {{HelpAsked::Topic, 300, file}}},
        {"no context", [] { Help::ShowTopic(HC_NONE); }, {{HelpAsked::Index, 0, file}}},
        {"index", [] { Help::ShowIndex(); }, {{HelpAsked::Index, 0, file}}},
        {"using help", [] { Help::ShowUsingHelp(); }, {{HelpAsked::UsingHelp, 0, file}}},
        {"current",
         [] {
             // The context holds only while the scope lives, so the next case, which has no scope,
             // must get the index again.
             const HelpScope scope(HC_FIND);
             Help::ShowCurrent();
         },
         {{HelpAsked::Topic, HC_FIND, file}}},
        {"current without a context", [] { Help::ShowCurrent(); }, {{HelpAsked::Index, 0, file}}},
        {"quit unused", [] { Help::Quit(); }, {}},
        {"quit after use",
         [] {
             Help::ShowIndex();
             Help::Quit();
         },
         {{HelpAsked::Index, 0, file}, {HelpAsked::Quit, 0, {}}}},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case keeps the calls of one case out of the next. Nothing else
        // hands it over: constructing it is enough to make it the engine in use.
        RecordingHelpEngine help;
        StartHelp(file);
        c.ask();
        EXPECT_EQ(help.Calls, c.expected) << c.name;
        // Help still counts as used after Quit, as the last case shows. "quit unused" runs after
        // cases that did ask for help, so it also shows that each round starts unused.
        EXPECT_EQ(HelpUsed(), !c.expected.empty()) << c.name;
    }
    StartHelp(before);
}

TEST(HelpViewer, ShowsTopicsTheIndexAndUsingHelp) {
    TempDir dir;
    const std::string file = dir.Write("hexlark.hlp", Topics);
    HelpViewer viewer;
    viewer.ShowContext(file, 300);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.CurrentKey(), "300");
    EXPECT_TRUE(Shown(viewer).contains("Choose a file."));
    EXPECT_EQ(viewer.windowTitle(), "Hexlark Help - Opening a File");

    // Emitting the signal stands in for a click on the link. The viewer has turned off the
    // browser's own link opening, so this signal is what makes it move.
    emit viewer.Browser()->anchorClicked(QUrl("topic:600"));
    EXPECT_EQ(viewer.CurrentKey(), "600");
    QTest::mouseClick(Button(viewer, "&Back"), Qt::LeftButton);
    EXPECT_EQ(viewer.CurrentKey(), "300");
    // Going back takes 300 off the history without adding 600, which leaves the history empty and
    // Back disabled.
    EXPECT_FALSE(Button(viewer, "&Back")->isEnabled());

    viewer.ShowIndex(file);
    EXPECT_EQ(viewer.CurrentKey(), "index");
    EXPECT_TRUE(Shown(viewer).contains("Opening a File"));
    EXPECT_TRUE(Shown(viewer).contains("Going to an Offset"));
    viewer.ShowUsingHelp(file);
    EXPECT_EQ(viewer.CurrentKey(), "using");
    QTest::mouseClick(Button(viewer, "&Index"), Qt::LeftButton);
    EXPECT_EQ(viewer.CurrentKey(), "index");
    // By now the history holds 300, index and using; F1 adds index to it and shows the topic on
    // using help.
    QTest::keyClick(&viewer, Qt::Key_F1);
    EXPECT_EQ(viewer.CurrentKey(), "using");

    viewer.Quit();
    EXPECT_FALSE(viewer.isVisible());
    viewer.ShowContext(file, 555);
    EXPECT_TRUE(Shown(viewer).contains("There is no help topic for this item."));
    // Quit emptied the history, and the page shown before it is not added because the viewer was
    // hidden when the new request came. Without either of these, Back would be enabled here.
    EXPECT_FALSE(Button(viewer, "&Back")->isEnabled());
}

TEST(HelpViewer, SaysSoWhenTheHelpFileIsMissing) {
    TempDir dir;
    HelpViewer viewer;
    viewer.ShowIndex(dir.File("hexlark.hlp"));
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_TRUE(Shown(viewer).contains(QString::fromStdString(dir.File("hexlark.hlp")) +
                                       " cannot be opened."));
}

// Help opened from a modal dialog is usable while the dialog stays open, also from a
// message box on top of the dialog and after that box has closed.
TEST(HelpViewer, IsNotBlockedByTheModalDialogItWasOpenedFrom) {
    TempDir dir;
    const std::string file = dir.Write("hexlark.hlp", Topics);
    QDialog dialog;
    // Shown with show() rather than exec(), the dialog joins the modal stack without a nested
    // event loop, so the test can go on step by step.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    HelpViewer viewer;
    viewer.ShowContext(file, 300);
    EXPECT_EQ(viewer.windowHandle()->transientParent(), dialog.windowHandle());
    ClickThroughWindow(viewer, Button(viewer, "&Index"));
    // The key changes only if the click got past the modal block.
    EXPECT_EQ(viewer.CurrentKey(), "index");

    QDialog box(&dialog);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    // A second request must tie the viewer to the box, now on top of the modal stack; tied to the
    // dialog below, it would be blocked.
    viewer.ShowContext(file, 300);
    EXPECT_EQ(viewer.windowHandle()->transientParent(), box.windowHandle());
    box.hide();
    // The viewer is tied anew from a zero timer started by the box's hide event, so the event loop
    // has to run before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(viewer.windowHandle()->transientParent(), dialog.windowHandle());
    ClickThroughWindow(viewer, Button(viewer, "&Using Help"));
    EXPECT_EQ(viewer.CurrentKey(), "using");

    dialog.hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(viewer.windowHandle()->transientParent(), nullptr);
    // Changing the transient parent hides the window for a moment, so this makes sure that it is
    // shown again, now with no dialog left.
    EXPECT_TRUE(viewer.isVisible());
}

TEST(HelpViewer, TheDefaultEngineIsTheViewer) {
    TempDir dir;
    const std::string file = dir.Write("hexlark.hlp", Topics);
    auto visibleViewers = [] {
        int n = 0;
        // The cast gives null for other windows, so each visible viewer adds 1 and anything else
        // 0.
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<HelpViewer*>(w) && w->isVisible();
        return n;
    };
    const std::string before = HelpFileName();
    StartHelp(file);
    // Quitting before any request must not bring up a viewer.
    Help::Quit();
    EXPECT_EQ(visibleViewers(), 0);
    Help::ShowTopic(600);
    EXPECT_EQ(visibleViewers(), 1);
    Help::ShowIndex();
    // The second request reuses the open viewer; a new window for each would make this 2.
    EXPECT_EQ(visibleViewers(), 1);
    Help::Quit();
    EXPECT_EQ(visibleViewers(), 0);
    StartHelp(before);
}
