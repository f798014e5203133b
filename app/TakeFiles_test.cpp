#include "app/CommandLine.h"
#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "app/StartQueue.h"
#include "compare/DifferencesCommand.h"
#include "core/CommandIds.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "tests/AppFixture.h"
#include "view/DumpLayout.h"
#include "view/DumpWindow.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <QWindow>
#include <functional>

namespace {

using TakeFilesTest = AppFixture;

StartRequest Files(std::vector<std::string> files) {
    StartRequest r;
    r.Files = std::move(files);
    return r;
}

// Keeps the text beside the number, because the error message repeats the offset as it was typed.
StartRequest GoingTo(std::vector<std::string> files, const char* text) {
    StartRequest r = Files(std::move(files));
    r.GoTo = ParseNumber(text, r.Offset);
    r.OffsetText = text;
    return r;
}

bool Centred(const DumpWindow* w) {
    const DumpState& s = w->State();
    const Long line = s.MarkOffset / s.BytesPerLine;
    return s.TopLine == std::clamp(line - s.Rows / 2, Long{0}, LastTop(s));
}

} // namespace

TEST_F(TakeFilesTest, OpensEachInOrderAsTheOpenDialogDoesAndGoesOnPastOneThatDoesNot) {
    const std::string a = Dir.Write("a", "aaaa"), c = Dir.Write("c", "cccc");
    const std::string missing = Dir.File("missing");
    MainFrame()->Command(CM_STAYTILED);
    MainFrame()->Starts().Take(Files({a, missing, c}));
    FlushPosted();
    const std::vector<DumpWindow*> windows = MainFrame()->DumpWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]->State().FileName, a);
    EXPECT_EQ(windows[1]->State().FileName, c);
    EXPECT_EQ(windows[0]->windowTitle(), QString::fromStdString(ShortenPath(a, 40)));
    EXPECT_EQ(MainFrame()->ActiveWindow(), windows[1]);
    EXPECT_EQ(MainFrame()->Recent().Entries(), (std::vector<std::string>{c, a}));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text,
              QString::fromStdString("Cannot open file '" + ShortenPath(missing, 40) + "'"));
    EXPECT_EQ(Messages[0].Caption, "Hexlark: File Open Error");
    EXPECT_TRUE(Messages[0].Beeped);
    // Stay Tiled applies to them as to any window opened.
    const QRect area = MainFrame()->Client()->viewport()->rect();
    EXPECT_EQ(windows[0]->SubWindow()->geometry().united(windows[1]->SubWindow()->geometry()),
              area);
}

TEST_F(TakeFilesTest, GoesToTheOffsetInEachWindowOrSaysItIsBeyondTheEnd) {
    const std::string big = Dir.Sparse("big", 1 << 20), small = Dir.Write("small", "0123456789");
    const struct {
        const char* text;
        Long offset;
    } cases[] = {{"0x8000", 0x8000}, {"32769", 32769}};
    for (const auto& c : cases) {
        MainFrame()->Client()->closeAllSubWindows();
        FlushPosted();
        Messages.clear();
        MainFrame()->Starts().Take(GoingTo({big, small, big}, c.text));
        FlushPosted();
        const std::vector<DumpWindow*> windows = MainFrame()->DumpWindows();
        ASSERT_EQ(windows.size(), 3u) << c.text;
        for (DumpWindow* w : {windows[0], windows[2]}) {
            EXPECT_EQ(w->State().MarkOffset, c.offset) << c.text;
            EXPECT_EQ(w->State().MarkLength, 1) << c.text;
            EXPECT_TRUE(Centred(w)) << c.text;
        }
        EXPECT_EQ(windows[1]->State().MarkLength, 0) << c.text;
        ASSERT_EQ(Messages.size(), 1u) << c.text;
        // The window in front is another file's: the message says which file is short.
        EXPECT_NE(MainFrame()->ActiveWindow(), windows[1]) << c.text;
        EXPECT_EQ(Messages[0].Text, QStringLiteral("Offset %1 is beyond the end of the file '%2'.")
                                        .arg(c.text, windows[1]->windowTitle()));
        EXPECT_EQ(Messages[0].Caption, "Hexlark: Error in Offset Value");
        EXPECT_TRUE(Messages[0].Beeped);
    }
    // Like Go To, the offset is kept for the dialog's list.
    EXPECT_EQ(MainFrame()->GoTo().State().GotoHistory[0], 0x8000);
}

TEST_F(TakeFilesTest, DifferencesRunsOnTheTwoOnceBothAreOpenAfterItsConfirmation) {
    std::string bytes(300, 'x');
    const std::string a = Dir.Write("a", bytes);
    bytes[200] = 'y';
    const std::string b = Dir.Write("b", bytes);
    // Windows open already take no part.
    Open(Dir.Write("other", "zz"));
    StartRequest r = Files({a, b});
    r.Differences = true;
    MainFrame()->Starts().Take(r);
    FlushPosted();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Kind, MessageKind::OkCancel);
    EXPECT_FALSE(Messages[0].Beeped);
    const std::vector<DumpWindow*> windows = MainFrame()->DumpWindows();
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(windows[1]->State().MarkOffset, 200);
    EXPECT_EQ(windows[2]->State().MarkOffset, 200);
    EXPECT_TRUE(MainFrame()->Comparer().Active());

    // Declined, nothing is compared; with one of the two missing, nothing is asked.
    MainFrame()->Client()->closeAllSubWindows();
    FlushPosted();
    Messages.clear();
    Answer = false; // Cancel
    MainFrame()->Starts().Take(r);
    FlushPosted();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(MainFrame()->DumpWindows()[0]->State().MarkLength, 0);
    EXPECT_FALSE(MainFrame()->Comparer().Active());
    Messages.clear();
    r.Files[1] = Dir.File("gone");
    MainFrame()->Starts().Take(r);
    FlushPosted();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.startsWith("Cannot open file"));
}

// Among other windows, the comparison a start began goes on between its two windows, by
// the menu item and by both keys, while Differences... still wants exactly two windows.
TEST_F(TakeFilesTest, NextDifferenceGoesOnBetweenTheTwoAStartCompared) {
    DumpFrame* frame = MainFrame();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    // Bytes that repeat nowhere near the difference, so that it is one changed byte.
    std::string bytes(5000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 37 % 251);
    const std::string a = Dir.Write("a", bytes);
    bytes[200] ^= 1;
    const std::string b = Dir.Write("b", bytes);
    const std::string other = Dir.Write("other", bytes);
    const struct {
        const char* Name;
        std::function<void()> Next;
    } ways[] = {
        {"the menu item",
         [frame] {
             frame->Command(CM_NEXTDIFF);
         }},
        {"F4",
         [frame] {
             QTest::keyClick(frame->windowHandle(), Qt::Key_F4);
         }},
        {"Shift+F4",
         [frame] {
             QTest::keyClick(frame->windowHandle(), Qt::Key_F4, Qt::ShiftModifier);
         }},
    };
    for (const auto& way : ways) {
        frame->Client()->closeAllSubWindows();
        FlushPosted();
        Open(other);
        StartRequest r = Files({a, b});
        r.Differences = true;
        frame->Starts().Take(r);
        FlushPosted();
        ASSERT_TRUE(frame->Comparer().Active()) << way.Name;
        EXPECT_FALSE(frame->MenuBar()->IsEnabled(CM_DIFFERENCES)) << way.Name;
        Messages.clear();
        way.Next();
        FlushPosted();
        ASSERT_EQ(Messages.size(), 1u) << way.Name;
        EXPECT_EQ(Messages[0].Text, "No further differences found.") << way.Name;
        EXPECT_FALSE(frame->Comparer().Active()) << way.Name;
        const std::vector<DumpWindow*> windows = frame->DumpWindows();
        ASSERT_EQ(windows.size(), 3u) << way.Name;
        EXPECT_EQ(windows[0]->State().MarkLength, 0) << way.Name;
        // Each of the two shows where its file ended the comparison.
        EXPECT_EQ(windows[1]->State().MarkOffset, windows[2]->State().MarkOffset) << way.Name;
        EXPECT_GT(windows[1]->State().MarkOffset, 200) << way.Name;
    }
}

TEST_F(TakeFilesTest, ABusyFrameTakesTheFilesWhenItIsFreeAgain) {
    const std::string a = Dir.Write("a", "aaaa");
    MainFrame()->setEnabled(false); // as a long operation leaves it
    MainFrame()->Starts().Take(Files({a}));
    FlushPosted();
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 0);
    MainFrame()->setEnabled(true);
    EXPECT_TRUE(WaitFor([] { return MainFrame()->DumpWindowCount() == 1; }));

    // A dialog up blocks the frame until it closes.
    QDialog dialog(MainFrame());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    MainFrame()->Starts().Take(Files({a}));
    FlushPosted();
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 1);
    dialog.close();
    EXPECT_TRUE(WaitFor([] { return MainFrame()->DumpWindowCount() == 2; }));
}

// A later start hands its files over while a long operation or a dialog keeps the frame
// busy: nothing comes to the front until it ends, so the keys stay where they are; then
// the frame comes forward with the files.
TEST_F(TakeFilesTest, AHandOverWhileBusyActivatesNothingUntilTheFrameIsFree) {
    const std::string a = Dir.Write("a", "aaaa");
    DumpFrame* frame = MainFrame();
    frame->show();
    QDialog dialog(frame);
    dialog.setWindowModality(Qt::ApplicationModal);
    const struct Case {
        const char* Name;
        QWidget* Busy;
        std::function<void()> Begin, End;
    } cases[] = {
        {"a long operation", nullptr,
         [frame] { frame->setEnabled(false); }, [frame] { frame->setEnabled(true); }},
        {"a dialog", &dialog, [&dialog] { dialog.show(); }, [&dialog] { dialog.close(); }},
    };
    QWidget elsewhere;
    elsewhere.show();
    int opened = 0;
    for (const Case& c : cases) {
        c.Begin();
        QWidget* keys = c.Busy ? c.Busy : &elsewhere;
        keys->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(keys)) << c.Name;
        frame->TakeHandedOver(Files({a}));
        FlushPosted();
        EXPECT_EQ(QGuiApplication::focusWindow(), keys->windowHandle()) << c.Name;
        EXPECT_EQ(frame->DumpWindowCount(), opened) << c.Name;
        c.End();
        ++opened;
        EXPECT_TRUE(WaitFor([&] {
            return frame->DumpWindowCount() == opened &&
                   QGuiApplication::focusWindow() == frame->windowHandle();
        })) << c.Name;
    }
}

// Closed during a long operation, the frame closes once the operation has wound up; what
// was handed over meanwhile is not opened.
TEST_F(TakeFilesTest, AFrameClosedWhileBusyClosesWithoutTakingTheFiles) {
    const std::string a = Dir.Write("a", "aaaa");
    MainFrame()->show();
    MainFrame()->setEnabled(false);
    MainFrame()->Starts().Take(Files({a}));
    MainFrame()->close();
    ASSERT_TRUE(MainFrame()->isVisible());
    MainFrame()->setEnabled(true);
    EXPECT_TRUE(WaitFor([] { return !MainFrame()->isVisible(); }));
    FlushPosted();
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 0);
    EXPECT_TRUE(MainFrame()->Recent().Entries().empty());
}
