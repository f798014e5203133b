/*
 * Drives the main window by command ids, menu entries, key events and window operations, then
 * checks what the user would meet: menu states, window counts and placement, titles, focus and
 * messages. Apart from the plain FramePlacement check, the tests run on AppFixture, whose helpers
 * write files, open them as dump windows and collect the messages shown. Closing, retiling,
 * activation and repainting can finish through the event loop, so FlushPosted or WaitFor usually
 * stands between such an action and its check. Tests that send keys first wait until the frame is
 * the active window.
 */
#include "app/CommandTable.h"
#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "app/WindowMenu.h"
#include "core/CommandIds.h"
#include "inspect/InspectorWindow.h"
#include "platform/Menu.h"
#include "platform/WindowTimer.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWindow>

using FrameTest = AppFixture;

// Down, 480 gives 80 above, 320 of height and 80 below, which is a sixth, two thirds and a sixth.
// Across, 640 - 96 - 444 leaves 100 on the right against 96 on the left, and 1024 - 160 - 700
// leaves 164 against 160, so centred holds to within four pixels.
TEST(FramePlacement, TwoThirdsOfTheScreenCentred) {
    EXPECT_EQ(FramePlacement(640, 480), QRect(96, 80, 444, 320));
    EXPECT_EQ(FramePlacement(1024, 768), QRect(160, 128, 700, 512));
}

// Equal cache keys mean that both windows share one icon's data, which is stricter than two icons
// that merely look alike.
TEST_F(FrameTest, WindowsWithoutAParentShowTheProgramsIcon) {
    DumpFrame frame;
    QWidget help(nullptr, Qt::Window);
    EXPECT_EQ(help.windowIcon().cacheKey(), frame.windowIcon().cacheKey());
}

// The placement is of the outer window, its title bar and borders included.
TEST_F(FrameTest, FirstPlacementIsTheOuterWindows) {
    // The expected rectangle is worked out from the primary screen's full size, so the test holds
    // on whatever screen it runs on.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    DumpFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Without a title bar or borders the two rectangles would be equal, and the next check could
    // not tell the outer window's placement from the inner one's.
    EXPECT_NE(frame.frameGeometry(), frame.geometry()); // the platform has a frame
    // The window system may still move the window after it is exposed, so the placement is waited
    // for rather than read once.
    EXPECT_TRUE(WaitFor(
        [&] { return frame.frameGeometry() == FramePlacement(screen.width(), screen.height()); }));
}

// With no dump window open, the Edit and Search popups are grayed as a whole, while other popups
// stay enabled even where single items in them are grayed.
TEST_F(FrameTest, MenuStartsAsTheTableSays) {
    Menu* menu = MainFrame()->MenuBar();
    EXPECT_FALSE(menu->IsPopupEnabled("&Search"));
    EXPECT_TRUE(menu->IsPopupEnabled("&File"));
    EXPECT_FALSE(menu->IsPopupEnabled("&Edit"));
    for (int id : {CM_INFO, CM_PRINT, CM_FINDAGAIN, CM_REVERSEFIND, CM_NEXTDIFF, CM_SYSTEMFONT,
                   CM_COURIERFONT, CM_TERMINALFONT, CM_COPY, CM_COPYDUMP})
        EXPECT_FALSE(menu->IsEnabled(id)) << id;
    for (int id : {CM_OPEN, CM_EXIT, CM_HEXOFFSETS, CM_LCHEX, CM_MULTISCROLL, CM_AUTOREFRESH,
                   CM_FILLWINDOW, CM_PREFERENCES, CM_CASCADECHILDREN, CM_TILECHILDREN, CM_STAYTILED,
                   CM_ARRANGEICONS, CM_CLOSECHILDREN, CM_HELPINDEX, CM_ABOUT, CM_HIGHLIGHTMATCHES})
        EXPECT_TRUE(menu->IsEnabled(id)) << id;
    // The item's text carries its key after a tab, which Qt shows as the shortcut column of the
    // menu.
    EXPECT_EQ(menu->Text(CM_FINDAGAIN), "Find &Again\tF3");
    QStringList titles;
    for (const QAction* a : MainFrame()->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Search", "&Options", "&Window", "&Help"}));
}

// Select All too, whose own row has no rule: the items for a window are grayed while none
// is open and enabled once one is.
TEST_F(FrameTest, ItemsForAWindowAreGrayedWithoutOne) {
    Menu* menu = MainFrame()->MenuBar();
    // Walks the command table itself, so a row added later with a handler that acts on a window is
    // covered without touching this test. Rows whose id is 0 have no item to ask about and are
    // passed over.
    for (const CommandPopup& popup : DumpFrame::Table())
        for (const CommandRow& row : popup.Rows)
            if (row.Id != 0 && row.Run.ActsOnWindow()) {
                EXPECT_FALSE(menu->IsEnabled(row.Id)) << row.Text;
            }
    Open(Dir.Write("a", "aaaa"));
    for (int id : {CM_SELECTALL, CM_INFO, CM_FIND, CM_SYSTEMFONT})
        EXPECT_TRUE(menu->IsEnabled(id)) << id;
    MainFrame()->Command(CM_CLOSECHILDREN);
    EXPECT_TRUE(WaitFor([&] { return !menu->IsEnabled(CM_SELECTALL); }));
}

// Differences needs exactly two dump windows. The counts here run 1, 2, 3, 2, 0, and the item is
// grayed, enabled, grayed, enabled and grayed in step, so a rule of two or more would fail at the
// third window.
TEST_F(FrameTest, OpeningAndClosingWindowsFollowTheMenuRules) {
    Menu* menu = MainFrame()->MenuBar();
    const std::string a = Dir.Write("a", "aaaa"), b = Dir.Write("b", "bbbb");
    DumpWindow* first = Open(a);
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 1);
    EXPECT_EQ(MainFrame()->ActiveWindow(), first);
    EXPECT_TRUE(menu->IsPopupEnabled("&Search"));
    for (int id : {CM_INFO, CM_PRINT, CM_SYSTEMFONT, CM_COURIERFONT, CM_TERMINALFONT})
        EXPECT_TRUE(menu->IsEnabled(id)) << id;
    EXPECT_FALSE(menu->IsEnabled(CM_DIFFERENCES));
    Open(b);
    EXPECT_TRUE(menu->IsEnabled(CM_DIFFERENCES));
    DumpWindow* third = Open(a); // the same path again gives a further window
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 3);
    EXPECT_FALSE(menu->IsEnabled(CM_DIFFERENCES));
    third->SubWindow()->close();
    // Posted events are run before the count is read, so that whatever the close has queued is
    // done.
    FlushPosted();
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 2);
    EXPECT_TRUE(menu->IsEnabled(CM_DIFFERENCES));
    MainFrame()->Client()->closeAllSubWindows();
    FlushPosted();
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 0);
    EXPECT_FALSE(menu->IsPopupEnabled("&Search"));
    EXPECT_FALSE(menu->IsEnabled(CM_INFO));
    EXPECT_FALSE(menu->IsEnabled(CM_DIFFERENCES));
}

TEST_F(FrameTest, TitleIsThePathShortenedTo40) {
    // The file's name has 30 + 4 = 34 characters. With the five of the leading /.../ that makes
    // 39, so the whole name still fits into a title of 40 while the folders before it are cut.
    const std::string path = Dir.File(std::string(30, 'n') + ".bin");
    Dir.Write(std::string(30, 'n') + ".bin", "x");
    DumpWindow* w = Open(path);
    EXPECT_LE(w->windowTitle().size(), 40);
    EXPECT_TRUE(w->windowTitle().startsWith("/.../"));
    EXPECT_TRUE(w->windowTitle().endsWith(".bin"));
}

TEST_F(FrameTest, ControlCharactersInANameShowAsEscapes) {
    // A control character shows as a backslash, an x and two upper-case hex digits for each of its
    // bytes: a newline gives \x0A, and the control U+0085, two bytes in UTF-8, gives \xC2\x85. A
    // byte that is not valid UTF-8 is escaped alike, while a printable letter outside ASCII stays
    // as it is.
    const struct {
        std::string name;
        QString shown;
    } cases[] = {
        {"two\nlines", "two\\x0Alines"},
        {"tab\tand\x1B[31mred", "tab\\x09and\\x1B[31mred"},
        {"del\x7F c1\xC2\x85", "del\\x7F c1\\xC2\\x85"},
        {"bad\xFF", "bad\\xFF"},
        {"caf\xC3\xA9", QString::fromUtf8("caf\xC3\xA9")},
    };
    for (const auto& c : cases) {
        // Cleared for each name, so that Messages[0] further down belongs to this file and not to
        // the one before.
        Messages.clear();
        const std::string path = Dir.Write(c.name, "12345");
        DumpWindow* w = Open(path);
        // The file opens by its real name.
        EXPECT_EQ(w->State().FileName, path);
        EXPECT_EQ(w->State().FileSize, 5);
        EXPECT_TRUE(w->windowTitle().endsWith("/" + c.shown)) << w->windowTitle().toStdString();
        // The entries are brought up to date by hand, as no menu is opened here that could do it.
        // The last entry is the window just opened.
        MainFrame()->OpenWindows()->Rebuild();
        EXPECT_TRUE(MainFrame()->OpenWindows()->Entries().back()->text().endsWith(c.shown));
        // With the file gone, the repaint asked for next cannot read it. That brings up the
        // message whose text ends in the quoted name and then closes the window, which leaves none
        // open for the next case.
        std::remove(path.c_str());
        w->viewport()->update();
        ASSERT_TRUE(WaitFor([this] { return !Messages.empty(); }));
        EXPECT_TRUE(Messages[0].Text.endsWith("/" + c.shown + "'"))
            << Messages[0].Text.toStdString();
        ASSERT_TRUE(WaitFor([] { return MainFrame()->DumpWindowCount() == 0; }));
    }
}

// The option is switched on before a window exists, so each step that follows, opening, moving,
// closing and Close All, has to bring about the layout by itself. One window is maximized and two
// are tiled.
TEST_F(FrameTest, StayTiledMaximizesOneAndTilesTwo) {
    DumpFrame* frame = MainFrame();
    Menu* menu = frame->MenuBar();
    frame->Command(CM_STAYTILED);
    EXPECT_TRUE(Options().StayTiled);
    EXPECT_TRUE(menu->IsChecked(CM_STAYTILED));
    // Tile and Cascade are grayed while the option is on, since the layout is then kept by the
    // frame. They come back when it is switched off at the end.
    EXPECT_FALSE(menu->IsEnabled(CM_TILECHILDREN));
    EXPECT_FALSE(menu->IsEnabled(CM_CASCADECHILDREN));
    DumpWindow* a = Open(Dir.Write("a", std::string(3000, 'a')));
    EXPECT_TRUE(a->SubWindow()->isMaximized());
    EXPECT_TRUE(menu->IsPopupEnabled("&Search")); // also with a maximized window
    DumpWindow* b = Open(Dir.Write("b", std::string(3000, 'b')));
    EXPECT_FALSE(a->SubWindow()->isMaximized());
    EXPECT_FALSE(b->SubWindow()->isMaximized());
    // Taken before the window is moved, as the place it must return to.
    const QRect tiled = b->SubWindow()->geometry();
    EXPECT_NE(tiled, a->SubWindow()->geometry());
    // A window moved by the user snaps back into the tiling.
    b->SubWindow()->move(tiled.topLeft() + QPoint(37, 23));
    FlushPosted();
    EXPECT_EQ(b->SubWindow()->geometry(), tiled);
    // Closing one of two maximizes the other.
    b->SubWindow()->close();
    EXPECT_TRUE(WaitFor([a] { return a->SubWindow()->isMaximized(); }));
    // Close All keeps the option; the next window is maximized again.
    frame->Command(CM_CLOSECHILDREN);
    FlushPosted();
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 0);
    EXPECT_FALSE(menu->IsPopupEnabled("&Search"));
    EXPECT_TRUE(Options().StayTiled);
    EXPECT_TRUE(menu->IsChecked(CM_STAYTILED));
    EXPECT_FALSE(menu->IsEnabled(CM_TILECHILDREN));
    DumpWindow* c = Open(Dir.Write("c", "c"));
    EXPECT_TRUE(c->SubWindow()->isMaximized());
    frame->Command(CM_STAYTILED);
    EXPECT_TRUE(menu->IsEnabled(CM_TILECHILDREN));
    EXPECT_FALSE(menu->IsChecked(CM_STAYTILED));
}

TEST_F(FrameTest, OptionsRelayoutEveryWindow) {
    DumpFrame* frame = MainFrame();
    // The last offset of 70000 bytes is 69999, or 1116F in hex. Four hex digits end at 65535, so
    // the offsets need five.
    const std::string path = Dir.Write("a", std::string(70000, 'z'));
    DumpWindow* a = Open(path);
    DumpWindow* b = Open(path);
    frame->Command(CM_HEXOFFSETS);
    EXPECT_TRUE(Options().HexOffsets);
    EXPECT_TRUE(frame->MenuBar()->IsChecked(CM_HEXOFFSETS));
    EXPECT_EQ(a->State().OffsetDigits, 5);
    EXPECT_EQ(b->State().OffsetDigits, 5);
    // The command is a toggle: the first run gives the lower-case digits and the second brings the
    // upper-case ones back.
    frame->Command(CM_LCHEX);
    EXPECT_STREQ(Options().HexDigits.Digits, "0123456789abcdef");
    frame->Command(CM_LCHEX);
    EXPECT_STREQ(Options().HexDigits.Digits, "0123456789ABCDEF");
    const int narrow = a->State().BytesPerLine;
    frame->Command(CM_FILLWINDOW);
    // Filling the window may find no room for more bytes on a line, so an equal count is accepted
    // but a smaller one is not.
    EXPECT_GE(a->State().BytesPerLine, narrow);
    // A line takes four characters for each byte, the offset's digits and four more. With 16 bytes
    // and five digits, for example, that is 64 + 5 + 4 = 73.
    EXPECT_EQ(a->State().LineChars, 4 * a->State().BytesPerLine + a->State().OffsetDigits + 4);
    frame->Command(CM_MULTISCROLL);
    EXPECT_TRUE(Options().Multi.MultiScroll);
    EXPECT_TRUE(frame->MenuBar()->IsChecked(CM_MULTISCROLL));
}

TEST_F(FrameTest, AutoRefreshRepaintsAndStopsAtOnce) {
    DumpFrame* frame = MainFrame();
    // Set before Auto-Refresh is switched on, so that the timer starts with this interval and the
    // first tick comes soon.
    Options().Interval = 50;
    const std::string path = Dir.Write("live", std::string(100, 'x'));
    DumpWindow* w = Open(path);
    frame->Command(CM_AUTOREFRESH);
    EXPECT_TRUE(Options().AutoRefresh);
    EXPECT_TRUE(frame->MenuBar()->IsChecked(CM_AUTOREFRESH));
    // Writing 100 bytes at offset 100, just behind the first 100, makes the file 200 bytes long.
    // No command is sent to the window, so only a tick can make it notice.
    WriteAt(path, 100, std::string(100, 'y'));
    EXPECT_TRUE(
        WaitFor([w] { return w->State().FileSize == 200; })); // a tick's repaint saw the growth
    frame->Command(CM_AUTOREFRESH);
    EXPECT_FALSE(Options().AutoRefresh);
    // Checked with no wait in between: the timer has to be stopped by the time Command returns.
    EXPECT_FALSE(frame->RefreshTimer()->IsActive());
    FlushPosted(); // a repaint the last tick asked for may still be due
    WriteAt(path, 200, "more");
    FlushPosted(); // nothing is left to read the file, and a stopped timer ticks no more
    // The file now holds 204 bytes. The window still reporting 200 shows that nothing has read it
    // since the option went off.
    EXPECT_EQ(w->State().FileSize, 200);
}

TEST_F(FrameTest, AutoRefreshWithoutAFreeTimerSaysSo) {
    // Makes every request for a timer fail, as if the system had none left.
    Timers().NoneFree = [] {
        return true;
    };
    MainFrame()->Command(CM_AUTOREFRESH);
    // The hook is taken out before the first check, so that an assertion that ends the test early
    // cannot leave later tests without timers.
    Timers() = {};
    // A failed start has to leave the option off and its item unchecked, or the menu would show a
    // refresh that is not running.
    EXPECT_FALSE(Options().AutoRefresh);
    EXPECT_FALSE(MainFrame()->MenuBar()->IsChecked(CM_AUTOREFRESH));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Beeped);
    EXPECT_EQ(Messages[0].Caption, "Hexlark: Auto-Refresh Error");
    EXPECT_TRUE(Messages[0].Text.startsWith("No system timers are free."));
}

TEST_F(FrameTest, WindowMenuListsOpenWindowsWithTheActiveChecked) {
    Open(Dir.Write("one", "1"));
    Open(Dir.Write("two&more", "2"));
    MainFrame()->OpenWindows()->Rebuild();
    const auto entries = MainFrame()->OpenWindows()->Entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(MainFrame()->MenuBar()->Popup("&Window")->actions().contains(entries[0]));
    // An entry starts with its number as the access key, followed by the title, here a path.
    EXPECT_TRUE(entries[0]->text().startsWith("&1 /"));
    // An ampersand in a file's name is doubled, because Qt would take a single one as the mark of
    // an access key and not show it.
    EXPECT_TRUE(entries[1]->text().endsWith("two&&more"));
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_TRUE(entries[1]->isChecked());
    // Choosing an entry activates its window. The title ends in the file's name, so its last three
    // characters tell which window came to the front.
    entries[0]->trigger();
    FlushPosted();
    EXPECT_EQ(MainFrame()->ActiveWindow()->windowTitle().right(3), "one");
}

// Exit has to close the dump windows as well as hide the frame, whatever number of them is open.
TEST_F(FrameTest, ExitClosesEveryWindow) {
    Open(Dir.Write("a", "a"));
    Open(Dir.Write("b", "b"));
    MainFrame()->Command(CM_EXIT);
    FlushPosted();
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 0);
    EXPECT_FALSE(Options().StayTiled);
    EXPECT_FALSE(MainFrame()->isVisible());
}

// The keys as the keyboard gives them: to the frame's window, which hands them to the
// focused dump window once no shortcut has taken them.
TEST_F(FrameTest, WindowKeysCloseCycleCascadeAndTile) {
    DumpFrame* frame = MainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    // Keys are sent to the native window and not to a widget, so that shortcuts and the focus
    // decide who gets them, as with a real keyboard.
    QWindow* keys = frame->windowHandle();
    std::vector<DumpWindow*> w;
    for (const char* name : {"a", "b", "c"})
        w.push_back(Open(Dir.Write(name, std::string(5000, *name))));
    // Gives the sub-windows' places in the order of opening, so index 2 is the window opened last,
    // which is also the active one.
    const auto rects = [&w] {
        std::vector<QRect> out;
        for (DumpWindow* d : w)
            out.push_back(d->SubWindow()->geometry());
        return out;
    };
    const QSize client = frame->Client()->viewport()->size();
    const QSize newSize(client.width() * 3 / 4, client.height() * 3 / 4);
    // Gives one window an odd size and place first, so that the cascade has something to change.
    w[0]->SubWindow()->setGeometry(300, 200, 120, 90);

    QTest::keyClick(keys, Qt::Key_F5, Qt::ShiftModifier);
    std::vector<QRect> cascaded = rects();
    for (const QRect& r : cascaded)
        EXPECT_EQ(r.size(), newSize);
    EXPECT_EQ(cascaded[0].topLeft(), QPoint(0, 0));
    EXPECT_LT(cascaded[1].x(), cascaded[2].x()); // the active one last, on top
    // Each step of the cascade goes as far down as across, so a window's x and y are equal.
    EXPECT_EQ(cascaded[2].x(), cascaded[2].y());

    QTest::keyClick(keys, Qt::Key_F4, Qt::ShiftModifier);
    const std::vector<QRect> tiled = rects();
    // Compares each pair once. Tiled windows may touch but must not share a pixel.
    for (std::size_t i = 0; i < tiled.size(); ++i)
        for (std::size_t j = i + 1; j < tiled.size(); ++j)
            EXPECT_FALSE(tiled[i].intersects(tiled[j])) << i << " " << j;

    // Stay Tiled keeps the tiling.
    frame->Command(CM_CASCADECHILDREN);
    frame->Command(CM_STAYTILED);
    FlushPosted();
    const std::vector<QRect> stayTiled = rects();
    // Cascade is grayed while Stay Tiled is on, and its key must then do nothing either.
    QTest::keyClick(keys, Qt::Key_F5, Qt::ShiftModifier);
    FlushPosted();
    EXPECT_EQ(rects(), stayTiled);
    frame->Command(CM_STAYTILED);

    EXPECT_EQ(MainFrame()->ActiveWindow(), w[2]);
    // The last window is active, so going one further wraps round to the first.
    QTest::keyClick(keys, Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(MainFrame()->ActiveWindow(), w[0]);
    // Each Ctrl+F4 closes the active window. The next key waits for the count to drop, since it
    // must reach the window that becomes active after the close.
    for (int left = 2; left >= 0; --left) {
        QTest::keyClick(keys, Qt::Key_F4, Qt::ControlModifier);
        ASSERT_TRUE(WaitFor([left] { return MainFrame()->DumpWindowCount() == left; }));
    }
    // With the last dump window gone the client takes the focus, so that keys still have a place
    // to go.
    EXPECT_TRUE(WaitFor([frame] { return frame->Client()->hasFocus(); }));
}

// However the frame comes to the front again, its keys reach the comparison: F4 goes on
// to the next difference, wherever the keys had been left in the frame. With no dump
// window open, F1 reaches the client.
TEST_F(FrameTest, AfterTheFrameIsActivatedAgainItsKeysAct) {
    DumpFrame* frame = MainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    // Each entry leaves the focus in a different place before the frame loses activation. The
    // first leaves it where the comparison put it.
    const struct Left {
        const char* Name;
        std::function<void()> Move;
    } ways[] = {
        {"in the dump window",
         [] {
         }},
        {"after a click on the client's empty part",
         [frame] {
             QWidget* client = frame->Client()->viewport();
             QTest::mouseClick(client, Qt::LeftButton, {},
                               QPoint(client->width() - 3, client->height() - 3));
         }},
        {"in a sub-window's frame",
         [frame] {
             frame->ActiveWindow()->SubWindow()->setFocus();
         }},
        {"in the frame itself",
         [frame] {
             frame->setFocus();
         }},
        {"nowhere",
         [] {
             QApplication::focusWidget()->clearFocus();
         }},
    };
    // Bytes that repeat nowhere near the difference, so that it is one changed byte.
    std::string bytes(5000, '\0');
    // The values run through a cycle of 251 bytes. Byte 100 is 3700 % 251 = 186, and flipping its
    // lowest bit in the second file makes it 187, which is the only difference.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 37 % 251);
    Open(Dir.Write("a", bytes));
    bytes[100] ^= 1;
    Open(Dir.Write("b", bytes));
    // A second top-level window, needed to take activation away from the frame.
    QWidget elsewhere;
    elsewhere.show();
    const auto awayAndBack = [&] {
        elsewhere.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
    };
    for (const Left& way : ways) {
        // The comparison is started anew for each way. As the files differ at a single offset, the
        // one F4 that follows finds nothing more and must give exactly one message, which proves
        // that the key arrived once.
        frame->Command(CM_DIFFERENCES);
        ASSERT_TRUE(frame->Comparer().Active()) << way.Name;
        way.Move();
        awayAndBack();
        EXPECT_EQ(QApplication::focusWidget(), frame->ActiveWindow()) << way.Name;
        // Drops anything shown while the comparison was started, so that the count below is of the
        // F4 alone.
        Messages.clear();
        QTest::keyClick(frame->windowHandle(), Qt::Key_F4);
        EXPECT_EQ(Messages.size(), 1u) << way.Name;
        // The empty check guards the index, because a failed EXPECT on the line before does not
        // end the test.
        EXPECT_TRUE(!Messages.empty() && Messages[0].Text == "No further differences found.")
            << way.Name;
    }
    frame->Command(CM_CLOSECHILDREN);
    ASSERT_TRUE(WaitFor([frame] { return frame->DumpWindowCount() == 0; }));
    // Takes the focus off the client first, so that finding it there afterwards is the work of the
    // activation.
    frame->setFocus();
    awayAndBack();
    EXPECT_EQ(QApplication::focusWidget(), frame->Client());
    const std::size_t helped = Help.Calls.size();
    QTest::keyClick(frame->windowHandle(), Qt::Key_F1);
    EXPECT_EQ(Help.Calls.size(), helped + 1);
}

// A menu opened with its letter and closed with one Esc leaves the menu bar with the keys,
// its title lit; the keys of the command table act there at once, and then the keys are
// the dump window's again.
TEST_F(FrameTest, KeysOfTheCommandTableActAfterAMenuClosedWithEsc) {
    DumpFrame* frame = MainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QWindow* keys = frame->windowHandle();
    std::string bytes(5000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 37 % 251);
    Open(Dir.Write("a", bytes));
    // This byte and the one at 3000 are changed, so the comparison has a second difference for F4
    // to go to.
    bytes[100] ^= 1;
    bytes[3000] ^= 1;
    DumpWindow* b = Open(Dir.Write("b", bytes));
    frame->Command(CM_DIFFERENCES);
    ASSERT_TRUE(frame->Comparer().Active());
    Messages.clear(); // the question before comparing
    // The order of the rows matters. F4 comes while the comparison is fresh, and Home follows End,
    // which has scrolled the view down, so that a top line of 0 is a change. Ctrl+A must mark all
    // 5000 bytes.
    const struct Case {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::function<bool()> Acted;
    } cases[] = {
        {"F4", Qt::Key_F4, Qt::NoModifier,
         [b] { return b->State().MarkOffset == 3000; }},
        {"End", Qt::Key_End, Qt::NoModifier,
         [b] { return b->State().TopLine > 0; }},
        {"Home", Qt::Key_Home, Qt::NoModifier,
         [b] { return b->State().TopLine == 0; }},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier,
         [b] { return b->State().MarkLength == 5000; }},
        {"Ctrl+I", Qt::Key_I, Qt::ControlModifier,
         [frame] { return frame->DataInspector() && frame->DataInspector()->isVisible(); }},
    };
    for (const Case& c : cases) {
        // An earlier case may have left another window active, so each one starts again with the
        // frame active and the dump window holding the focus.
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame)) << c.Name;
        b->setFocus();
        QTest::keyClick(keys, Qt::Key_S, Qt::AltModifier);
        ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
            << c.Name;
        QTest::keyClick(keys, Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() == nullptr; }))
            << c.Name;
        // Confirms the state under test: the popup is closed but the menu bar still holds the
        // focus. Without it a key could pass by simply going to the dump window.
        ASSERT_EQ(QApplication::focusWidget(), frame->menuBar()) << c.Name;
        QTest::keyClick(keys, c.Key, c.Modifiers);
        EXPECT_TRUE(WaitFor(c.Acted)) << c.Name;
        EXPECT_NE(QApplication::focusWidget(), frame->menuBar()) << c.Name;
    }
    // F4 had a difference to go to, so not even the message about no further ones may have
    // appeared.
    EXPECT_TRUE(Messages.empty());
}

TEST_F(FrameTest, OnlyTheActiveWindowsFontIsChecked) {
    Menu* menu = MainFrame()->MenuBar();
    // Collects all checked font items, so that a second one left checked by mistake shows up in
    // the comparison.
    const auto checked = [menu] {
        std::vector<int> out;
        for (int id : {CM_SYSTEMFONT, CM_COURIERFONT, CM_TERMINALFONT})
            if (menu->IsChecked(id))
                out.push_back(id);
        return out;
    };
    DumpWindow* a = Open(Dir.Write("a", "a"));
    MainFrame()->Command(CM_TERMINALFONT);
    DumpWindow* b = Open(Dir.Write("b", "b"));
    MainFrame()->Command(CM_SYSTEMFONT);
    EXPECT_EQ(checked(), std::vector<int>{CM_SYSTEMFONT});
    // Closing this window makes the other one active, and the check mark has to follow to the font
    // chosen there earlier.
    b->SubWindow()->close();
    ASSERT_TRUE(WaitFor([a] { return MainFrame()->ActiveWindow() == a; }));
    EXPECT_EQ(checked(), std::vector<int>{CM_TERMINALFONT});
    DumpWindow* c = Open(Dir.Write("c", "c"));
    // The expected item is read from the new window itself, so the test does not depend on which
    // font a new window starts with.
    EXPECT_EQ(checked(), std::vector<int>{c->State().ViewFont.MenuId});
    MainFrame()->Command(CM_CLOSECHILDREN);
    FlushPosted();
    EXPECT_TRUE(checked().empty());
}

TEST_F(FrameTest, NewWindowsTakeThreeQuartersOfTheClientEachAStepFurther) {
    DumpWindow* a = Open(Dir.Write("a", "a"));
    DumpWindow* b = Open(Dir.Write("b", "b"));
    const QSize client = MainFrame()->Client()->viewport()->size();
    // Whole-number division rounds down, so a client 801 wide gives a window 600 wide.
    EXPECT_EQ(a->SubWindow()->size(), QSize(client.width() * 3 / 4, client.height() * 3 / 4));
    EXPECT_EQ(a->SubWindow()->pos(), QPoint(0, 0));
    EXPECT_GT(b->SubWindow()->pos().x(), 0);
    EXPECT_EQ(b->SubWindow()->pos().x(), b->SubWindow()->pos().y());
}

namespace {

// Counts the paints of a widget.
struct Paints : QObject {
    // The counter watches the widget from its creation on, and Qt drops the filter when the
    // counter is destroyed at the end of the test.
    explicit Paints(QWidget* w) { w->installEventFilter(this); }
    int Count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Count;
        // Returning false lets the event go on to the widget, so the counting does not stop the
        // painting.
        return false;
    }
};

} // namespace

TEST_F(FrameTest, RefreshReadsOnlyWindowsThatCanBeSeenAndTheOthersOnceTheyShow) {
    DumpWindow* behind = Open(Dir.Write("behind", "bbbb"));
    DumpWindow* front = Open(Dir.Write("front", "ffff"));
    // Twenty pixels larger on every side than the window behind, so no part of that one can be
    // seen.
    front->SubWindow()->setGeometry(behind->SubWindow()->geometry().adjusted(-20, -20, 20, 20));
    // Lets the paints caused by opening and moving the windows pass before the counters are
    // attached.
    FlushPosted();
    Paints frontPaints(front->viewport()), behindPaints(behind->viewport());
    MainFrame()->RefreshAllDumps();
    FlushPosted();
    EXPECT_GT(frontPaints.Count, 0);
    EXPECT_EQ(behindPaints.Count, 0); // wholly covered within the frame

    MainFrame()->showMinimized();
    FlushPosted();
    // Set back after minimizing, so that only paints from the refresh that follows are counted.
    frontPaints.Count = 0;
    MainFrame()->RefreshAllDumps();
    FlushPosted();
    EXPECT_EQ(frontPaints.Count, 0);
    MainFrame()->showNormal();
    // Showing the frame again must paint the window without a further refresh, as the one asked
    // for while it was minimized was skipped.
    EXPECT_TRUE(WaitFor([&] { return frontPaints.Count > 0; }));
}
