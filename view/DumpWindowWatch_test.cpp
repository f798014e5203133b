// Watching a file that another program writes: Highlight Changes and Follow End of File
// in real windows, the file written by the test between repaints.

#include "app/CommandTable.h"
#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "platform/Menu.h"
#include "tests/AppFixture.h"
#include "tests/HugeFiles.h"
#include "view/DumpLayout.h"
#include "view/DumpLine.h"
#include "view/DumpWindow.h"
#include "view/OverviewStripView.h"

#include <QAction>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Helpers that change the file from outside and let the window find out by itself, through a
// paint. An ASSERT inside a helper returns from that helper alone, so the calling test goes on to
// its own checks after a timeout.
class WatchTest : public AppFixture {
protected:
    // Appends to the file and waits for the window's paint to take in the new size.
    static void Grow(DumpWindow* w, const std::string& path, Long bytes) {
        // The target is worked out before the paint, since State() changes under it. The append
        // goes to the size the window last saw, so the window must already have taken in every
        // earlier change, or the bytes land in the wrong place.
        const Long size = w->State().FileSize + bytes;
        WriteAt(path, w->State().FileSize, std::string(static_cast<std::size_t>(bytes), 'n'));
        w->viewport()->update();
        ASSERT_TRUE(WaitFor([&] { return w->State().FileSize == size && w->State().FileReady; }));
    }
    // Unlike Grow, which takes the number of bytes to add, this takes the file's new total size.
    static void Shrink(DumpWindow* w, const std::string& path, Long size) {
        Truncate(path, size);
        w->viewport()->update();
        ASSERT_TRUE(WaitFor([&] { return w->State().FileSize == size; }));
    }
    // The view and the scroll bar must agree. The floor of 0 covers a file that fits in the
    // window, where the last top line would otherwise fall below zero.
    static bool AtTheEnd(const DumpWindow* w) {
        const DumpState& s = w->State();
        return s.TopLine == std::max<Long>(0, LastTop(s)) &&
               w->verticalScrollBar()->value() == ThumbPosition(s);
    }
    // The middle of the blank after byte k's pair in the first row, in the viewport's picture.
    static QRgb BlankAfterPair(const DumpWindow* w, const QImage& image, int k) {
        const DumpState& s = w->State();
        LineFormat format;
        format.BytesPerLine = s.BytesPerLine;
        format.OffsetDigits = s.OffsetDigits;
        // The pair's two digits fill columns HexColumn(k) and the next, so the blank is at +2, and
        // half a cell more reaches its middle. With HexColumn 10 and 8-pixel characters, x is 12 *
        // 8 + 4 = 100. No digit is drawn there, so the pixel is the plain background colour of the
        // cell. Byte k must be in the top row shown.
        return image.pixel((format.HexColumn(k) + 2) * s.CharWidth + s.CharWidth / 2,
                           s.CharHeight / 2);
    }
};

} // namespace

TEST_F(WatchTest, BothOptionsFollowFillWindowAndStartOff) {
    QStringList texts;
    for (const QAction* a : MainFrame()->MenuBar()->Popup("&Options")->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    const qsizetype fill = texts.indexOf("&Fill Window");
    // indexOf gives -1 for a missing item; stopping here keeps that from reaching mid.
    ASSERT_GE(fill, 0);
    // The comparison runs to the end of the menu, so an item added, dropped or moved after Fill
    // Window fails it.
    EXPECT_EQ(texts.mid(fill),
              (QStringList{"&Fill Window", "Hi&ghlight Changes", "Follow &End of File",
                           "Highlight All Ma&tches", "-", "&Preferences..."}));
    for (int id : {CM_HIGHLIGHTCHANGES, CM_FOLLOWEND}) {
        EXPECT_FALSE(MainFrame()->MenuBar()->IsChecked(id)) << id;
        EXPECT_TRUE(MainFrame()->MenuBar()->IsEnabled(id)) << id; // with no file open too
    }
}

TEST_F(WatchTest, ChangedBytesAreDrawnInTheSelectionColoursWhileTheOptionIsOn) {
    const std::string path = Dir.Write("watched", std::string(64, 'a'));
    DumpWindow* w = Open(path);
    EXPECT_FALSE(MainFrame()->MenuBar()->IsChecked(CM_HIGHLIGHTCHANGES));
    MainFrame()->Command(CM_HIGHLIGHTCHANGES);
    EXPECT_TRUE(MainFrame()->MenuBar()->IsChecked(CM_HIGHLIGHTCHANGES));
    // A change is a difference between two paints, so one has to run with the option on before the
    // file is written. repaint draws at once, where update would only queue a paint.
    w->viewport()->repaint();
    WriteAt(path, 5, "b");
    w->viewport()->repaint();
    EXPECT_EQ(w->LastChange().Bytes, 1);
    const QPalette palette = w->palette();
    QImage image = w->viewport()->grab().toImage();
    // The highlight covers the changed pair with the blank behind it and stops there: the blanks
    // after bytes 4 and 6 keep the ordinary background.
    EXPECT_EQ(BlankAfterPair(w, image, 5), palette.color(QPalette::Highlight).rgb());
    EXPECT_EQ(BlankAfterPair(w, image, 4), palette.color(QPalette::Base).rgb());
    EXPECT_EQ(BlankAfterPair(w, image, 6), palette.color(QPalette::Base).rgb());

    MainFrame()->Command(CM_HIGHLIGHTCHANGES);
    EXPECT_FALSE(MainFrame()->MenuBar()->IsChecked(CM_HIGHLIGHTCHANGES));
    EXPECT_EQ(w->LastChange().Bytes, 0);
    WriteAt(path, 6, "c");
    // grab makes the window paint, and so read the file, again. Byte 5 has lost its highlight, and
    // byte 6, changed while the option was off, gets none.
    image = w->viewport()->grab().toImage();
    EXPECT_EQ(BlankAfterPair(w, image, 5), palette.color(QPalette::Base).rgb());
    EXPECT_EQ(BlankAfterPair(w, image, 6), palette.color(QPalette::Base).rgb());
}

// Without Auto-Refresh nothing else paints the window: it must paint itself when the hold
// ends, and keep no timer once nothing is held.
TEST_F(WatchTest, AChangeHighlightEndsAfterItsHoldWithoutAutoRefresh) {
    const std::string path = Dir.Write("watched", std::string(64, 'a'));
    DumpWindow* w = Open(path);
    MainFrame()->Command(CM_HIGHLIGHTCHANGES);
    w->viewport()->repaint();
    // Only timers that are direct children of the window count, which leaves out those of its
    // scroll bar and other child widgets.
    const auto timersRunning = [w] {
        const QList<QTimer*> timers = w->findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
        return std::count_if(timers.begin(), timers.end(),
                             [](const QTimer* t) { return t->isActive(); });
    };
    EXPECT_EQ(timersRunning(), 0) << "nothing is held yet";

    // The clock starts before the write and so before the paint that finds the change. A paint
    // made once the hold has run out therefore reads at least holdMs on it.
    QElapsedTimer sinceChange;
    sinceChange.start();
    WriteAt(path, 5, "b");
    w->viewport()->repaint();
    ASSERT_EQ(w->LastChange().Bytes, 1);
    EXPECT_EQ(timersRunning(), 1) << "the hold's end is awaited";
    std::vector<qint64> paints;
    const QMetaObject::Connection counting =
        QObject::connect(w, &DumpWindow::Painted, [&] { paints.push_back(sinceChange.elapsed()); });
    const auto holdMs = static_cast<qint64>(ChangeHold.count());
    // The test asks for no paint here, so one has to come from the window's own timer. Looking at
    // the latest time keeps an earlier paint from ending the wait, and 4000 ms beyond the hold
    // allow for a slow machine.
    const bool ended = WaitFor(
        [&] { return !paints.empty() && paints.back() >= holdMs; }, static_cast<int>(holdMs) + 4000);
    // The slot refers to two locals of this test, while the window lives on in the frame, so the
    // connection has to go before they do.
    QObject::disconnect(counting);
    EXPECT_TRUE(ended) << "no paint came after the hold";
    EXPECT_EQ(timersRunning(), 0) << "a timer runs while nothing is held";
    const QImage image = w->viewport()->grab().toImage();
    EXPECT_EQ(BlankAfterPair(w, image, 5), w->palette().color(QPalette::Base).rgb());
}

TEST_F(WatchTest, FollowEndKeepsTheLastLineInViewAsTheFileGrows) {
    const std::string path = Dir.Write("log", std::string(4096, 'a'));
    DumpWindow* w = Open(path);
    ASSERT_GT(w->State().ScrollMax, 0);
    MainFrame()->Command(CM_END);
    // Off, the view stays where it was.
    Grow(w, path, w->State().BytesPerLine);
    // Growing by BytesPerLine adds exactly one line, so a view that stood at the end and did not
    // move is now one line short of it.
    EXPECT_EQ(w->State().TopLine, LastTop(w->State()) - 1);

    MainFrame()->Command(CM_END);
    EXPECT_FALSE(MainFrame()->MenuBar()->IsChecked(CM_FOLLOWEND));
    MainFrame()->Command(CM_FOLLOWEND);
    EXPECT_TRUE(MainFrame()->MenuBar()->IsChecked(CM_FOLLOWEND));
    const Long top = w->State().TopLine;
    Grow(w, path, 1);
    EXPECT_EQ(w->State().TopLine, top + 1);
    EXPECT_TRUE(AtTheEnd(w));
    Grow(w, path, 10 * Long{w->State().Rows} * w->State().BytesPerLine);
    EXPECT_TRUE(AtTheEnd(w));
    // Ten screens arrive in one paint, and the view has to jump the whole way, not just a line or
    // a page.
    EXPECT_EQ(w->State().TopLine, top + 1 + 10 * w->State().Rows);
    // Shrinking keeps the view inside the file, at its end; growth is followed again.
    Shrink(w, path, 2048);
    EXPECT_TRUE(AtTheEnd(w));
    Grow(w, path, 100);
    EXPECT_TRUE(AtTheEnd(w));
}

TEST_F(WatchTest, ScrollingUpLeavesFollowAndEndOrTheLastLineResumesIt) {
    const std::string path = Dir.Write("log", std::string(4096, 'a'));
    DumpWindow* w = Open(path);
    MainFrame()->Command(CM_FOLLOWEND);
    MainFrame()->Command(CM_END);
    const Long n = w->State().BytesPerLine;
    QTest::keyClick(w, Qt::Key_Up);
    // Follow End of File stays switched on, yet the view is left alone: what counts is whether it
    // showed the end when the growth was found. One line up is already enough to leave.
    const Long top = w->State().TopLine;
    Grow(w, path, 3 * n);
    EXPECT_EQ(w->State().TopLine, top);
    QTest::keyClick(w, Qt::Key_End);
    Grow(w, path, n);
    EXPECT_TRUE(AtTheEnd(w));
    // Up, then down again to the last line.
    QTest::keyClick(w, Qt::Key_Up);
    QTest::keyClick(w, Qt::Key_Down);
    Grow(w, path, n);
    EXPECT_TRUE(AtTheEnd(w));
}

TEST_F(WatchTest, WithMultiScrollTheOtherWindowsFollowToTheirEnds) {
    DumpWindow* other = Open(Dir.Write("other", std::string(50000, 'o')));
    const std::string path = Dir.Write("log", std::string(4096, 'a'));
    DumpWindow* w = Open(path);
    MainFrame()->Client()->tileSubWindows();
    MainFrame()->Command(CM_FOLLOWEND);
    MainFrame()->Command(CM_END);
    // Sent while Multi-Scroll is still off, so it moves this window alone and leaves w at its end.
    // Now only the growth of w's file can bring the other window to its end.
    other->ScrollAction(ScrollMove::Top);
    MainFrame()->Command(CM_MULTISCROLL);
    Grow(w, path, 10 * w->State().BytesPerLine);
    EXPECT_TRUE(AtTheEnd(w));
    EXPECT_TRUE(AtTheEnd(other));
    // The command has switched Multi-Scroll on, yet this flag reads false: it is not the option
    // itself, and a finished move must not leave it set.
    EXPECT_FALSE(Options().Multi.MultiScrolling);
}

// At the end of a file as large as the largest offset, a byte changing in view is recorded on
// the overview strip: the view's end is held at the top of the offset range.
TEST_F(WatchTest, AChangeAtTheTopOfTheOffsetRangeIsRecordedOnTheStrip) {
    std::string why;
    // Without a folder that can hold so large a file the test is skipped, with the reason given in
    // why, and does not fail.
    const std::unique_ptr<TempDir> dir = HugeFileFolder(why);
    if (!dir)
        GTEST_SKIP() << why;
    const std::string path = dir->Sparse("top", TopOffset);
    DumpWindow* w = Open(path);
    MainFrame()->Command(CM_HIGHLIGHTCHANGES);
    MainFrame()->Command(CM_OVERVIEWSTRIP);
    // Only bytes in view are compared from paint to paint, so the end must be shown, and painted
    // once, before the write.
    QTest::keyClick(w, Qt::Key_End, Qt::ControlModifier);
    w->viewport()->repaint();
    WriteAt(path, TopOffset - 2, "x");
    w->viewport()->repaint();
    const std::vector<OffsetRun>& changes = w->Strip()->Marks().Changes;
    ASSERT_EQ(changes.size(), 1u);
    // The file's last byte is at TopOffset - 1, so this is the one before it. A run's To is
    // exclusive: one changed byte gives a To one above From, which here still lies within the
    // offset range.
    EXPECT_EQ(changes[0].From, TopOffset - 2);
    EXPECT_EQ(changes[0].To, TopOffset - 1);
}
