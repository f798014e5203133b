/*
 * Drives the Find commands through the real frame and checks the mark, messages, help context and
 * Find state they leave. A command does not return while its dialog or search runs, so a test
 * first arms timer steps with Meanwhile, which act from inside those event loops, and then issues
 * the command. Large sparse files keep a search going long enough to be cancelled, repainted over
 * or have its file changed under it.
 */
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "search/FindDialog.h"
#include "search/FindDialogTable.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"
#include "widgets/AbortDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>

namespace {

// Typed as Long so that products such as 64 * GiB, which is 2 to the power 36, are worked out in
// Long and do not overflow an int.
constexpr Long MiB = Long{1} << 20;
constexpr Long GiB = Long{1} << 30;

// The progress dialog on screen, if a long operation is running.
AbortDialog* RunningProgress() {
    // A hidden dialog does not count: a search creates its progress dialog before there is any
    // need to show it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<AbortDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

class FindCommandTest : public AppFixture {
protected:
    // Calls step from the event loop every millisecond, in dialogs and searches alike,
    // until it returns true.
    void Meanwhile(std::function<bool()> step) {
        // The frame owns the timer, so a step that keeps returning false goes on being polled
        // after the command that it was armed for.
        auto* timer = new QTimer(MainFrame());
        timer->setInterval(1);
        QObject::connect(timer, &QTimer::timeout, [timer, step = std::move(step)] {
            if (step()) {
                timer->stop();
                // The timer is in the middle of its own signal here, so it is deleted later and
                // not at once.
                timer->deleteLater();
            }
        });
        timer->start();
    }
    // Find... with the dialog filled in as a user would, then OK.
    void Find(const QString& hex, int from, bool matchCase = true) {
        // Armed before the command below, which does not return until the dialog has closed and
        // the search is over. The step returns false until the dialog is the active modal widget.
        Meanwhile([this, hex, from, matchCase] {
            auto* d = qobject_cast<FindDialog*>(QApplication::activeModalWidget());
            if (!d)
                return false;
            if (PressF1) {
                // Help comes on the next turn of the dialog's loop.
                QTest::keyClick(d->windowHandle(), Qt::Key_F1);
                // Cleared before leaving, so that the next call fills in the dialog instead of
                // pressing F1 again.
                PressF1 = false;
                return false;
            }
            HelpWhileOpen = HelpContext();
            d->SetItemText(ID_FINDHEX, hex);
            d->Check(from, true);
            d->Check(ID_MATCHCASE, matchCase);
            d->ItemAs<QAbstractButton>(ID_OK)->click();
            return true;
        });
        MainFrame()->Command(CM_FIND);
    }
    // Clicks Cancel in the progress dialog once the search has let `ticks` ticks of a
    // timer through.
    void CancelAfter(int ticks) {
        Meanwhile([this, ticks] {
            AbortDialog* d = RunningProgress();
            // The count rises only once the dialog is visible, since || stops at a null d. With
            // ticks at 3, the calls that make it 1 and 2 return false and the one that makes it 3
            // cancels.
            if (!d || ++SeenTicks < ticks)
                return false;
            HelpWhileSearching = HelpContext();
            // F1 goes in before Cancel, while the progress dialog is still there to receive it.
            QTest::keyClick(d->windowHandle(), Qt::Key_F1);
            d->ItemAs<QAbstractButton>(ID_CANCEL)->click();
            return true;
        });
    }
    void F3(DumpWindow* w, bool shift = false) {
        QTest::keyClick(w, Qt::Key_F3, shift ? Qt::ShiftModifier : Qt::NoModifier);
    }
    std::vector<QString> Texts() const {
        std::vector<QString> out;
        for (const ShownMessage& m : Messages)
            out.push_back(m.Text);
        return out;
    }

    bool PressF1 = false;
    long HelpWhileOpen = 0;
    long HelpWhileSearching = 0;
    int SeenTicks = 0;
};

} // namespace

TEST_F(FindCommandTest, FindAndFindAgainWalkOverlappingMatches) {
    DumpWindow* w = Open(Dir.Write("four", "AAAA"));
    Menu* menu = MainFrame()->MenuBar();
    // Find Again is greyed until a search has really begun; it is checked again after the first
    // Find.
    EXPECT_FALSE(menu->IsEnabled(CM_FINDAGAIN));
    PressF1 = true;
    Find("4141", FF_BEGINNING);
    EXPECT_EQ(HelpWhileOpen, HC_FIND);
    ASSERT_FALSE(Help.Calls.empty());
    EXPECT_EQ(Help.Calls[0].Context, HC_FIND); // F1 in the dialog
    EXPECT_EQ(HelpContext(), HC_NONE);
    EXPECT_EQ(w->State().MarkOffset, 0);
    EXPECT_EQ(w->State().MarkLength, 2);
    EXPECT_TRUE(MainFrame()->Finder().State().CanFindAgain);
    EXPECT_TRUE(menu->IsEnabled(CM_FINDAGAIN));
    EXPECT_TRUE(menu->IsEnabled(CM_REVERSEFIND));
    // A repeat starts one byte past the start of the mark, not past its end, so "AA" is found at
    // 0, 1 and 2 of the four bytes.
    F3(w);
    EXPECT_EQ(w->State().MarkOffset, 1);
    F3(w);
    EXPECT_EQ(w->State().MarkOffset, 2);
    EXPECT_TRUE(Messages.empty());
    F3(w);
    // A forward search that fails leaves an empty mark at the end of the file, here 4. The next F3
    // starts from there, has nothing ahead of it and is refused with an error instead of the
    // information message.
    EXPECT_EQ(w->State().MarkOffset, 4);
    EXPECT_EQ(w->State().MarkLength, 0);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Cannot find string in file.");
    EXPECT_EQ(Messages[0].Caption, "Hexlark: Find");
    EXPECT_EQ(Messages[0].Kind, MessageKind::Info);
    EXPECT_TRUE(Messages[0].Beeped);
    F3(w);
    EXPECT_EQ(Messages.back().Text, "Cannot search forward from end of file.");
    EXPECT_EQ(Messages.back().Kind, MessageKind::Error);
    EXPECT_TRUE(Messages.back().Beeped);
    // Backwards from the end: 2, 1, 0, then nothing, then no room.
    Messages.clear();
    for (Long expected : {2, 1, 0}) {
        F3(w, true);
        EXPECT_EQ(w->State().MarkOffset, expected);
    }
    // The mark is at 0 before both presses. The first still searches, finds nothing and leaves the
    // mark empty; the second is refused.
    F3(w, true);
    F3(w, true);
    EXPECT_EQ(Texts(), (std::vector<QString>{"Cannot find string in file.",
                                             "Cannot search backward from beginning of file."}));
    EXPECT_EQ(w->State().MarkOffset, 0);
    EXPECT_EQ(w->State().MarkLength, 0);
}

TEST_F(FindCommandTest, AfterAFindFromTheEndF3GoesBackAndShiftF3Forward) {
    DumpWindow* w = Open(Dir.Write("abc", "xABxxABxxAB"));
    Find("4142", FF_END);
    // "AB" stands at 1, 5 and 9, and a search from the end meets the last one first.
    EXPECT_EQ(w->State().MarkOffset, 9);
    F3(w);
    EXPECT_EQ(w->State().MarkOffset, 5);
    // Shift+F3 turns round the direction of the last Find. That was backward, so this goes forward
    // from 5 to 9.
    F3(w, true);
    EXPECT_EQ(w->State().MarkOffset, 9);
    EXPECT_EQ(MainFrame()->Finder().State().FindFrom, SearchFrom::End); // Find Again changes no choice of the dialog
    EXPECT_TRUE(Messages.empty());
}

TEST_F(FindCommandTest, StartChecksShowNoProgressAndLeaveFindAgainAsItWas) {
    Open(Dir.Write("empty", ""));
    Menu* menu = MainFrame()->MenuBar();
    bool progressSeen = false;
    // Returns false throughout, so the watch covers both searches below.
    Meanwhile([&] {
        progressSeen |= RunningProgress() != nullptr;
        return false;
    });
    // In an empty file the start is also the end, so a search is refused in either direction.
    Find("41", FF_BEGINNING);
    Find("41", FF_CURRENTBACKWARD);
    EXPECT_EQ(Texts(), (std::vector<QString>{"Cannot search forward from end of file.",
                                             "Cannot search backward from beginning of file."}));
    for (const ShownMessage& m : Messages) {
        EXPECT_TRUE(m.Beeped);
        EXPECT_EQ(m.Kind, MessageKind::Error);
    }
    EXPECT_FALSE(progressSeen);
    // FindCommand::Search returns on AtEnd and AtBeginning before it sets CanFindAgain, so refused
    // starts leave it false.
    EXPECT_FALSE(MainFrame()->Finder().State().CanFindAgain);
    EXPECT_FALSE(menu->IsEnabled(CM_FINDAGAIN));
    // F3 does nothing until a search has begun.
    F3(MainFrame()->ActiveWindow());
    // Still the two messages from before: F3 added none.
    EXPECT_EQ(Messages.size(), 2u);
}

TEST_F(FindCommandTest, CancellingAGigabyteSearchStopsAtOnceAndChangesNothing) {
    DumpWindow* w = Open(Dir.Sparse("zeros", GiB));
    // A mark no search for two bytes would leave, so that a cancelled search which wrote to the
    // window all the same would be noticed.
    w->SetMark({7, 1, 0});
    bool frameDisabled = false;
    Meanwhile([&] {
        // Gathered with |= because the frame is enabled again by the time Find returns and the
        // flag is looked at.
        if (RunningProgress())
            frameDisabled |= !MainFrame()->isEnabled();
        return false;
    });
    CancelAfter(3);
    Find("4142", FF_BEGINNING);
    EXPECT_EQ(HelpWhileSearching, HC_SEARCHING);
    EXPECT_EQ(Help.Calls.back().Context, HC_SEARCHING); // F1 in the progress dialog
    EXPECT_TRUE(frameDisabled);
    EXPECT_EQ(RunningProgress(), nullptr);
    EXPECT_TRUE(MainFrame()->isEnabled());
    // The search runs on a copy of the window's state, and a cancel returns before SetMark, so
    // offset 7 and length 1 are still there.
    EXPECT_EQ(w->State().MarkOffset, 7);
    EXPECT_EQ(w->State().MarkLength, 1);
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(MainFrame()->Finder().State().CanFindAgain);
    EXPECT_TRUE(MainFrame()->MenuBar()->IsEnabled(CM_FINDAGAIN));
    EXPECT_EQ(HelpContext(), HC_NONE);
    // The keys go to the window again, so F3 can go on.
    EXPECT_TRUE(WaitFor([w] { return w->hasFocus(); }));
}

// The window manager's close of the progress dialog (its close button, Alt+F4) stops a
// search as Cancel and Esc do: at once, and nothing changes.
TEST_F(FindCommandTest, EveryWayToStopTheProgressDialogEndsTheSearchAtOnce) {
    // The first two go through the dialog's button and keyboard handling, the third through its
    // native window, as a close from outside would.
    const struct Way {
        const char* Name;
        std::function<void(AbortDialog&)> Stop;
    } ways[] = {
        {"Cancel", [](AbortDialog& d) { d.ItemAs<QAbstractButton>(ID_CANCEL)->click(); }},
        {"Esc", [](AbortDialog& d) { QTest::keyClick(d.windowHandle(), Qt::Key_Escape); }},
        {"the window manager's close", [](AbortDialog& d) { d.windowHandle()->close(); }},
    };
    // Larger than any machine searches before the dialog has shown.
    DumpWindow* w = Open(Dir.Sparse("zeros", 64 * GiB));
    for (const Way& way : ways) {
        // Set again for each way, so that one way's result cannot hide behind another's.
        w->SetMark({7, 1, 0});
        bool stopped = false;
        Meanwhile([&] {
            AbortDialog* d = RunningProgress();
            if (!d)
                return false;
            way.Stop(*d);
            stopped = true;
            return true;
        });
        Find("4142", FF_BEGINNING);
        // Tells a way that was really tried from a search that ended before the progress dialog
        // appeared.
        EXPECT_TRUE(stopped) << way.Name;
        EXPECT_EQ(RunningProgress(), nullptr) << way.Name;
        EXPECT_TRUE(MainFrame()->isEnabled()) << way.Name;
        EXPECT_EQ(w->State().MarkOffset, 7) << way.Name;
        EXPECT_TRUE(Messages.empty()) << way.Name;
    }
}

TEST_F(FindCommandTest, NoSecondOperationStartsWhileOneRuns) {
    DumpWindow* w = Open(Dir.Sparse("zeros", 64 * GiB));
    // As after a first search, so that F3 acts.
    MainFrame()->Finder().State().FindHistory[0] = "41";
    // Index 0 is the entry just stored. Without a current pattern Search would return at once and
    // no progress dialog would come up.
    MainFrame()->Finder().State().FindLast = MainFrame()->Finder().State().FindCurrent = 0;
    MainFrame()->Finder().State().CanFindAgain = true;
    // A dialog that opened all the same would be counted and closed.
    int nested = 0;
    // A dialog opened by the step below would hold that step in a loop of its own; closing it from
    // here makes the test fail instead of hang. The progress dialog is not counted, as it disables
    // the frame and is not the active modal widget.
    Meanwhile([&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++nested;
            modal->close();
        }
        return false;
    });
    Meanwhile([&] {
        if (!RunningProgress())
            return false;
        // A key and commands queued for the frame meanwhile.
        F3(w);
        MainFrame()->Command(CM_FIND);
        MainFrame()->Command(CM_GOTO);
        // Cancel comes last, so the key and both commands arrive while the search is still
        // running.
        RunningProgress()->ItemAs<QAbstractButton>(ID_CANCEL)->click();
        return true;
    });
    F3(w); // forwards from the mark
    EXPECT_EQ(nested, 0);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(FindCommandTest, ClosingTheFrameDuringASearchCancelsItAndExits) {
    Open(Dir.Sparse("zeros", GiB));
    Meanwhile([&] {
        if (!RunningProgress())
            return false;
        MainFrame()->close(); // as the window manager or Alt+F4 does
        return true;
    });
    Find("4142", FF_BEGINNING);
    // The search ended as a cancel does, without reporting that the string was not found.
    EXPECT_TRUE(Messages.empty());
    // The frame may disappear only after the search has unwound and Find has returned, so this is
    // waited for.
    EXPECT_TRUE(WaitFor([] { return !MainFrame()->isVisible(); }));
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 0); // the shutdown sequence ran
}

TEST_F(FindCommandTest, AutoRefreshDuringASearchOnlyRepaints) {
    // Large enough that no machine searches it before the ticks have come.
    DumpWindow* w = Open(Dir.Sparse("zeros", 64 * GiB));
    Options().Interval = 50;
    MainFrame()->Command(CM_AUTOREFRESH);
    // A copy, which later changes in the window do not reach.
    const DumpState before = w->State();
    int paints = 0;
    struct PaintCounter : QObject {
        int& Count;
        explicit PaintCounter(int& c) : Count(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            // Adds 1 for a paint that comes while the progress dialog is visible and 0 for any
            // other event. The filter returns false, so the viewport still handles the event.
            Count += e->type() == QEvent::Paint && RunningProgress();
            return false;
        }
    } counter(paints);
    w->viewport()->installEventFilter(&counter);
    Meanwhile([&] {
        // One paint might come from the progress dialog appearing over the window, so the step
        // waits for a second before it cancels.
        if (!RunningProgress() || paints < 2)
            return false;
        RunningProgress()->ItemAs<QAbstractButton>(ID_CANCEL)->click();
        return true;
    });
    Find("4142", FF_BEGINNING);
    w->viewport()->removeEventFilter(&counter);
    EXPECT_GE(paints, 2); // repainted by the ticks while the search ran
    EXPECT_EQ(w->State().TopLine, before.TopLine);
    EXPECT_EQ(w->State().MarkOffset, before.MarkOffset);
    EXPECT_TRUE(Messages.empty());
    MainFrame()->Command(CM_AUTOREFRESH);
}

TEST_F(FindCommandTest, TheFileChangingDuringTheSearchEndsAsTheEngineSays) {
    // Shrunk: searched to its new end.
    {
        const std::string path = Dir.Sparse("shrinks", 256 * MiB);
        DumpWindow* w = Open(path);
        Meanwhile([&] {
            if (!RunningProgress())
                return false;
            // Returning true afterwards ends the polling, so the file is cut once, in the middle
            // of the search.
            Truncate(path, MiB);
            return true;
        });
        Find("4142", FF_BEGINNING);
        // A failed search marks the end it reached: the new size of 1 MiB, not the 256 MiB the
        // file had at the start.
        EXPECT_EQ(w->State().MarkOffset, MiB);
        EXPECT_EQ(Texts(), (std::vector<QString>{"Cannot find string in file."}));
        // Closed so that the number of windows can fall to 0 in the last part.
        w->SubWindow()->close();
    }
    // Grown: the search ends where the file ended when it began.
    {
        // Texts() returns everything gathered so far, and each part compares the whole list.
        Messages.clear();
        const std::string path = Dir.Sparse("grows", 64 * MiB);
        DumpWindow* w = Open(path);
        Meanwhile([&] {
            if (!RunningProgress())
                return false;
            // The pattern's own bytes are put at 128 MiB, beyond the 64 MiB the file began with. A
            // search that followed the growth would find them there and mark that offset.
            WriteAt(path, 128 * MiB, "AB");
            return true;
        });
        Find("4142", FF_BEGINNING);
        EXPECT_EQ(w->State().MarkOffset, 64 * MiB);
        EXPECT_EQ(Texts(), (std::vector<QString>{"Cannot find string in file."}));
        w->SubWindow()->close();
    }
    // Deleted: the next block cannot be read, which ends the search as a cancel; the
    // window then reports the file gone and closes.
    {
        Messages.clear();
        const std::string path = Dir.Sparse("vanishes", 256 * MiB);
        Open(path);
        Meanwhile([&] {
            if (!RunningProgress())
                return false;
            std::remove(path.c_str());
            return true;
        });
        Find("4142", FF_BEGINNING);
        // BlockFailed shares the branch of Cancelled in FindCommand::Search, so the search counts
        // as begun and can be repeated.
        EXPECT_TRUE(MainFrame()->Finder().State().CanFindAgain);
        // The window closes when it finds its file gone, which may be after Find has returned.
        EXPECT_TRUE(WaitFor([] { return MainFrame()->DumpWindowCount() == 0; }));
        // The lost file is reported once, and nothing is said about the string.
        EXPECT_EQ(Texts(), (std::vector<QString>{
                               QString::fromStdString("Cannot access file '" + path + "'")}));
    }
}

TEST_F(FindCommandTest, MatchCaseOffFoldsByTheWindowsCharacterSet) {
    DumpWindow* w = Open(Dir.Write("case", "xx\xC9t\xE9T"));
    Find("E974", FF_BEGINNING, false); // é t: é matches É with an ANSI font
    // Offset 2 holds C9 74 and offset 4 holds E9 54. With the ANSI folding both match E9 74, and
    // the search from the beginning stops at the first.
    EXPECT_EQ(w->State().MarkOffset, 2);
    MainFrame()->Command(CM_TERMINALFONT);
    Find("E974", FF_BEGINNING, false); // code page 437 folds only A to Z
    // C9 and E9 are now different bytes, so offset 2 is passed over. At 4 the E9 is exact and "T"
    // folds with "t".
    EXPECT_EQ(w->State().MarkOffset, 4);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(FindCommandTest, TextIsFoundInTheWindowsEncodingAndACharacterItLacksIsRefused) {
    const std::string hello("\x53\x30\x93\x30\x6B\x30\x61\x30\x6F\x30", 10); // こんにちは
    // The explicit length of 2 keeps the zero byte of "A" and "B", where a plain literal would
    // end. "A" takes bytes 0 and 1, so the greeting starts at 2.
    DumpWindow* w = Open(Dir.Write("utf16", std::string("A\0", 2) + hello + std::string("B\0", 2)));
    ASSERT_TRUE(w->SetEncoding("UTF-16LE"));
    QString hex;
    Meanwhile([&hex] {
        auto* d = qobject_cast<FindDialog*>(QApplication::activeModalWidget());
        if (!d)
            return false;
        d->SetItemText(ID_FINDTEXT, QStringLiteral("こんにちは"));
        // Read before OK is clicked, because the dialog is gone by the time the command returns.
        // The hex field has followed the text without being set.
        hex = d->ItemText(ID_FINDHEX);
        d->Check(FF_BEGINNING, true);
        d->ItemAs<QAbstractButton>(ID_OK)->click();
        return true;
    });
    MainFrame()->Command(CM_FIND);
    // UTF-16LE puts the low byte first: U+3053 becomes 53 30. Five characters of two bytes make
    // the mark length of 10.
    EXPECT_EQ(hex, "533093306B3061306F30");
    EXPECT_EQ(w->State().MarkOffset, 2);
    EXPECT_EQ(w->State().MarkLength, 10);
    EXPECT_TRUE(Messages.empty());

    ASSERT_TRUE(w->SetEncoding("ISO-8859-1"));
    QString kept;
    Meanwhile([&kept, &hex] {
        auto* d = qobject_cast<FindDialog*>(QApplication::activeModalWidget());
        if (!d)
            return false;
        d->SetItemText(ID_FINDTEXT, QStringLiteral("a€b"));
        // Read back straight after the text was set, since the refusal belongs to the entry of the
        // text and not to OK.
        kept = d->ItemText(ID_FINDTEXT);
        hex = d->ItemText(ID_FINDHEX);
        d->ItemAs<QAbstractButton>(ID_CANCEL)->click();
        return true;
    });
    MainFrame()->Command(CM_FIND);
    // The euro sign alone is dropped; "a" and "b" stay and give 61 and 62 in the hex field.
    EXPECT_EQ(kept, "ab");
    EXPECT_EQ(hex, "6162");
    EXPECT_EQ(Texts(), std::vector<QString>{"The text encoding ISO-8859-1 has no character '€' (U+20AC)."});
}
