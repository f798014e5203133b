/*
 * Drives real dump windows, in the application's frame and once without it, by keys, wheel, scroll
 * bar, menu commands and changes to the files on disk. The outcome is read from the window's
 * DumpState, its scroll bar, the recorded messages and grabbed pictures. Key clicks and repaint
 * take effect at once, while update and activation work through queued events, so a test has to
 * run those with FlushPosted or WaitFor before it checks. Expected positions are mostly computed
 * from the state's own rows, scale and bytes per line, because these depend on the font and the
 * window's size.
 */
#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "core/File.h"
#include "inspect/InfoWindow.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/ScreenFonts.h"
#include "tests/AppFixture.h"
#include "view/DumpLayout.h"
#include "view/DumpWindow.h"
#include "widgets/AbortDialog.h"

#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <cstdio>

using DumpWindowTest = AppFixture;

namespace {

// What a widget shows now, children included.
QImage Look(QWidget* w) {
    // grab renders the widget afresh, so the picture shows how it would be painted now, even where
    // another window covers it on the screen.
    return w->grab().toImage();
}

} // namespace

// A long operation holds the frame's input, but the dump window, its scroll bar and its
// File Information window keep the colours of a window that is merely not active: they do
// not turn grey, nor flash for a short run.
TEST_F(DumpWindowTest, ALongOperationLeavesTheWindowsInTheirColours) {
    DumpWindow* w = Open(Dir.Write("text", std::string(100000, 'x')));
    // The mark brings selection colours into the picture, so a change in those would be noticed as
    // well.
    w->SetMark({16, 4, 0});
    InfoWindow::Show(*w);
    // Another window has the focus, as the progress dialog will have it.
    QWidget other;
    other.show();
    other.activateWindow();
    // Activation comes from the window system some time later. The first pictures must already
    // show inactive windows, or the comparison would also pick up the loss of focus.
    ASSERT_TRUE(WaitFor([&] { return other.isActiveWindow(); }));
    QWidget* const shown[] = {w->viewport(), w->verticalScrollBar(), InfoWindow::Of(*w)};
    std::vector<QImage> before;
    for (QWidget* part : shown)
        before.push_back(Look(part));
    AbortDialog progress(MainFrame(), Options());
    progress.Begin("Hexlark: Find", "Searching from offset");
    // Both windows must really be disabled here: if Begin left them enabled, equal pictures would
    // prove nothing.
    ASSERT_FALSE(w->isEnabled());
    ASSERT_FALSE(InfoWindow::Of(*w)->isEnabled());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(Look(shown[i]) == before[i]) << shown[i]->metaObject()->className();
    progress.End();
}

TEST_F(DumpWindowTest, VanishedFileGivesOneMessageAndCloses) {
    const std::string path = Dir.Write("doomed.bin", "some bytes");
    Open(path);
    std::remove(path.c_str());
    // Nothing watches the file in this test; the loss is noticed when the queued paint tries to
    // read it.
    MainFrame()->ActiveWindow()->viewport()->update();
    // The condition looks only at the message list and the frame's count, not at the window, which
    // may be gone by the time it is met.
    ASSERT_TRUE(WaitFor([this] { return !Messages.empty() && MainFrame()->DumpWindowCount() == 0; }));
    // Runs whatever is still queued, so that a second message for the same file would show up in
    // the count below.
    FlushPosted();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QString::fromStdString("Cannot access file '" + path + "'"));
    EXPECT_EQ(Messages[0].Caption, "Hexlark: File Open Error");
    EXPECT_TRUE(Messages[0].Beeped);
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 0);
    EXPECT_TRUE(MainFrame()->Client()->subWindowList().isEmpty());
}

TEST_F(DumpWindowTest, FontsArePerWindowAndFollowActivation) {
    Menu* menu = MainFrame()->MenuBar();
    DumpWindow* a = Open(Dir.Write("a", std::string(5000, 'a')));
    DumpWindow* b = Open(Dir.Write("b", std::string(5000, 'b')));
    EXPECT_TRUE(menu->IsChecked(CM_SYSTEMFONT));
    // b was opened last and is the active window, so the command changes its font and leaves a's
    // alone.
    MainFrame()->Command(CM_TERMINALFONT);
    EXPECT_EQ(b->State().ViewFont.MenuId, CM_TERMINALFONT);
    EXPECT_FALSE(b->State().ViewFont.IsAnsi);
    EXPECT_EQ(a->State().ViewFont.MenuId, CM_SYSTEMFONT);
    EXPECT_TRUE(menu->IsChecked(CM_TERMINALFONT));
    EXPECT_FALSE(menu->IsChecked(CM_SYSTEMFONT));
    MainFrame()->Client()->setActiveSubWindow(a->SubWindow());
    FlushPosted();
    EXPECT_EQ(MainFrame()->ActiveWindow(), a);
    // No font was chosen between these checks: the menu shows the active window's font, so
    // activating a is enough to move the check mark.
    EXPECT_TRUE(menu->IsChecked(CM_SYSTEMFONT));
    EXPECT_FALSE(menu->IsChecked(CM_TERMINALFONT));
}

TEST_F(DumpWindowTest, ScrollBarShowsOnlyWhenTheFileDoesNotFit) {
    DumpWindow* small = Open(Dir.Write("small", "tiny"));
    EXPECT_EQ(small->State().ScrollMax, 0);
    EXPECT_FALSE(small->verticalScrollBar()->isVisible());
    DumpWindow* big = Open(Dir.Sparse("big", Long{6} << 30));
    EXPECT_GT(big->State().ScrollMax, 0);
    // The bar's range is capped, so a position cannot stand for a line in a large file. At 16
    // bytes a line, 6 GiB make 402,653,184 lines, more than 12,000 for each step of the bar.
    EXPECT_LE(big->State().ScrollMax, 32767);
    EXPECT_TRUE(big->verticalScrollBar()->isVisible());
    EXPECT_EQ(big->verticalScrollBar()->maximum(), big->State().ScrollMax);
    // 6 GiB are 6,442,450,944 bytes, whose offsets need ten decimal digits.
    EXPECT_EQ(big->State().OffsetDigits, 10);
}

TEST_F(DumpWindowTest, FileGrowingWhileShownIsLaidOutAgain) {
    const std::string path = Dir.Write("grow", std::string(65536, 'g'));
    // Set before the file is opened, so that the first layout already counts hexadecimal digits.
    Options().HexOffsets = true;
    DumpWindow* w = Open(path);
    EXPECT_EQ(w->State().OffsetDigits, 4);
    WriteAt(path, 65536, "h");
    w->viewport()->update();
    ASSERT_TRUE(WaitFor([w] { return w->State().FileSize == 65537; }));
    EXPECT_EQ(w->State().FileSize, 65537);
    // The digits follow the last offset, not the size: 65,536 bytes end at FFFF, four digits, and
    // one byte more ends at 10000, five.
    EXPECT_EQ(w->State().OffsetDigits, 5);
    EXPECT_TRUE(w->State().FileReady);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(DumpWindowTest, FilesThatReportNoSizeShowWhatTheyHold) {
    // The kernel's files report 0 bytes: this process's command line, and the map of its
    // pages, which holds more than is measured.
    const std::string own = "/proc/self/cmdline";
    DumpWindow* w = Open(own);
    const auto held = static_cast<Long>(ReadFile(own).size());
    // With nothing read, the size check below would be met by the 0 the kernel reports.
    ASSERT_GT(held, 0);
    EXPECT_EQ(w->State().FileSize, held);
    w->viewport()->repaint(); // each repaint measures it again
    EXPECT_EQ(w->State().FileSize, held);
    EXPECT_TRUE(w->State().FileReady);
    EXPECT_TRUE(Messages.empty());

    const std::string pages = "/proc/self/pagemap";
    DumpWindow* p = Open(pages);
    // Measuring stops at the limit, which then serves as the file's size, and a warning tells the
    // user that the rest is not shown.
    EXPECT_EQ(p->State().FileSize, MeasureLimit);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text,
              QString::fromStdString("File '" + pages +
                                     "' reports no size; only its first 64 MiB are shown."));
    EXPECT_EQ(Messages[0].Caption, "Hexlark: File Open");
    EXPECT_EQ(Messages[0].Kind, MessageKind::Warning);
    p->viewport()->repaint();
    EXPECT_EQ(p->State().FileSize, MeasureLimit);
    EXPECT_EQ(Messages.size(), 1u); // told once, when it opens
}

TEST_F(DumpWindowTest, NamesThatAreNotUtf8OpenAndShow) {
    // The bytes FF and FE occur in no valid UTF-8, so a path taken through a QString and back
    // would come out changed and name no file.
    const std::string path = Dir.Write("odd\xff\xfe.bin", "content");
    DumpWindow* w = Open(path);
    w->viewport()->update();
    FlushPosted();
    EXPECT_TRUE(Messages.empty());
    // The seven bytes of \"content\" show that the right file was opened and read.
    EXPECT_EQ(w->State().FileSize, 7);
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 1);
}

TEST_F(DumpWindowTest, KeysScrollBarAndWheelMoveTheView) {
    DumpWindow* w = Open(Dir.Sparse("big", 10485760));
    ASSERT_GT(w->State().ScrollMax, 0);
    QTest::keyClick(w, Qt::Key_Down);
    EXPECT_EQ(w->State().TopLine, 1);
    QTest::keyClick(w, Qt::Key_PageDown);
    EXPECT_EQ(w->State().TopLine, 1 + w->State().Rows);
    QTest::keyClick(w, Qt::Key_Left); // pages like Page Up
    EXPECT_EQ(w->State().TopLine, 1);
    QTest::keyClick(w, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(w->State().TopLine, w->State().TotalLines - w->State().Rows);
    // Ctrl+End also leaves an empty mark just past the last byte, which sits at FileSize - 1.
    EXPECT_EQ(w->State().MarkOffset, w->State().FileSize);
    EXPECT_EQ(w->State().MarkLength, 0);
    EXPECT_EQ(w->verticalScrollBar()->value(), w->State().ScrollMax);
    QTest::keyClick(w, Qt::Key_Home);
    EXPECT_EQ(w->State().TopLine, 0);

    QScrollBar* bar = w->verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w->State().TopLine, w->State().Rows);
    EXPECT_EQ(bar->value(), static_cast<int>(w->State().TopLine / w->State().ScrollScale));

    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w->viewport(), &down);
    // An angle of 120 is one notch of an ordinary wheel, and a notch moves the view three lines.
    EXPECT_EQ(w->State().TopLine, w->State().Rows + 3);
    // TopLine and TopOffset describe the same place and have to be changed together.
    EXPECT_EQ(w->State().TopOffset, w->State().TopLine * w->State().BytesPerLine);
}

TEST_F(DumpWindowTest, MultiScrollMovesTheOtherWindowsOnlyWhenOn) {
    DumpWindow* small = Open(Dir.Write("small", std::string(1000, 's')));
    DumpWindow* large = Open(Dir.Write("large", std::string(100000, 'l')));
    MainFrame()->Client()->tileSubWindows();
    FlushPosted();
    QTest::keyClick(large, Qt::Key_PageDown);
    EXPECT_GT(large->State().TopLine, 0);
    EXPECT_EQ(small->State().TopLine, 0);
    MainFrame()->Command(CM_MULTISCROLL);
    large->SetMark({50000, 1, 0});
    large->ShowMark(true);
    // Offset 50000 lies beyond the 1000 bytes of the small file, so that window gets an empty mark
    // at its own end in place of a mark outside the file.
    EXPECT_EQ(small->State().MarkOffset, 1000);
    EXPECT_EQ(small->State().MarkLength, 0);
    // Whether 1000 bytes fit depends on the tiled window's height: a file that fits stays at the
    // top, any other shows its last line.
    EXPECT_EQ(small->State().TopLine, small->State().ScrollMax > 0 ? LastTop(small->State()) : 0);
    MainFrame()->Command(CM_BEGINNING);
    EXPECT_EQ(large->State().TopLine, 0);
    EXPECT_EQ(small->State().TopLine, 0);
    EXPECT_FALSE(Options().Multi.MultiScrolling);
}

TEST_F(DumpWindowTest, KeysOnEmptyAndNarrowWindowsKeepTheInvariants) {
    DumpWindow* empty = Open(Dir.Write("empty", ""));
    for (auto key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up, Qt::Key_Home})
        QTest::keyClick(empty, key);
    EXPECT_EQ(empty->State().TopLine, 0);
    EXPECT_EQ(empty->State().MarkLength, 0);
    DumpWindow* narrow = Open(Dir.Write("narrow", std::string(5000, 'n')));
    narrow->SubWindow()->resize(60, 200);
    FlushPosted();
    // At 60 pixels there is no room for a single byte. Zero bytes per line is thus a legal state,
    // and code that divides by it has to allow for that.
    EXPECT_EQ(narrow->State().BytesPerLine, 0);
    for (auto key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End})
        QTest::keyClick(narrow, key);
    EXPECT_EQ(narrow->State().TopLine, 0);
    EXPECT_EQ(narrow->State().TopOffset, 0);
}

// A dump window needs its options and fonts, not the frame.
TEST(DumpWindowAloneTest, PaintsItsFileWithoutTheFrame) {
    TempDir dir;
    // Fonts and options come before the window because it keeps references to both: locals are
    // destroyed in reverse order, so the window goes first.
    const ScreenFonts fonts;
    ViewOptions options;
    DumpWindow window(QStringLiteral("alone"), options, fonts);
    window.resize(640, 240);
    window.SetupWindow();
    window.OpenFile(dir.Write("two-lines.bin", std::string(20, 'A')));
    window.show();
    const DumpState& state = window.State();
    ASSERT_TRUE(state.FileReady);
    // The ink checks below rest on this: at 16 bytes a line, 20 bytes make one full line and a
    // second of four.
    ASSERT_EQ(state.BytesPerLine, 16);
    // The window stands in no MDI area, so it has no peers for Multi-Scroll.
    EXPECT_TRUE(window.Others().empty());

    const QImage image = window.viewport()->grab().toImage();
    const QRgb background = window.viewport()->palette().color(QPalette::Base).rgb();
    // Tells whether any pixel from top up to, but not including, bottom differs from the
    // background; rows below the picture are left out.
    const auto inkInRows = [&](int top, int bottom) {
        for (int y = top; y < bottom && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != background)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkInRows(0, state.CharHeight));
    EXPECT_TRUE(inkInRows(state.CharHeight, 2 * state.CharHeight));
    EXPECT_FALSE(inkInRows(2 * state.CharHeight, image.height())); // two lines, then nothing
}

namespace {

// Counts the paints of a widget.
struct PaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Paints;
        // Returning false passes the event on, so the widget still paints while it is being
        // counted.
        return false;
    }
};

} // namespace

// The temporary folder is on a fixed disk; the engine's tests pin that elsewhere the view
// waits for the end of the drag.
TEST_F(DumpWindowTest, DraggingTheThumbRepaintsLiveOnFixedDisks) {
    DumpWindow* w = Open(Dir.Sparse("big", 10485760));
    ASSERT_TRUE(w->State().FixedDisk);
    QScrollBar* bar = w->verticalScrollBar();
    PaintCounter counter;
    // A scroll area draws its contents on the viewport, so the paint events go there and not to
    // the window.
    w->viewport()->installEventFilter(&counter);
    // Works off the paints left from opening the window before the count is set to zero.
    FlushPosted();
    counter.Paints = 0;
    // Stands for the mouse holding the thumb: the positions set until it is released are steps of
    // one drag.
    bar->setSliderDown(true);
    for (int position : {1000, 2000, 3000}) {
        bar->setSliderPosition(position);
        FlushPosted();
    }
    EXPECT_EQ(w->State().TopLine, 3000 * w->State().ScrollScale);
    EXPECT_GT(counter.Paints, 0);
    bar->setSliderDown(false);
    EXPECT_TRUE(WaitFor([&counter] { return counter.Paints > 0; }));
    // A wheel turned over the bar moves and repaints the view as over the dump.
    counter.Paints = 0;
    const Long top = w->State().TopLine;
    QWheelEvent down(QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &down);
    // Three lines, as over the dump. At 16 bytes a line this file has 655,360 lines, over 20 for
    // each position of the bar, so a wheel left to the bar itself could not move the view by so
    // little.
    EXPECT_EQ(w->State().TopLine, top + 3);
    EXPECT_TRUE(WaitFor([&counter] { return counter.Paints > 0; }));
    w->viewport()->removeEventFilter(&counter);
}

TEST_F(DumpWindowTest, ALineNeverOutgrowsTheWindowWhenTheBarAppearsAsTheFileGrows) {
    // Makes the number of bytes in a line depend on the viewport's width, which the rest of the
    // test relies on.
    MainFrame()->Command(CM_FILLWINDOW);
    const std::string path = Dir.Write("grow", std::string(300, 'g'));
    DumpWindow* w = Open(path);
    ASSERT_FALSE(w->verticalScrollBar()->isVisible());
    // A width where the allowance decides between 19 bytes a line and 18: three offset
    // digits, 83 columns for 19 bytes, one pixel short of them once the bar shows.
    const int bar = w->verticalScrollBar()->sizeHint().width();
    const int width = w->State().CharWidth * (4 * 19 + 3 + 4) + bar - 1;
    // At 18 or 19 bytes a line, 300 bytes take at most 17 lines and fit in 20 rows, while the 999
    // bytes after the write need at least 53, so the bar must appear.
    const int height = 20 * w->State().CharHeight;
    QMdiSubWindow* sub = w->SubWindow();
    // The frame around the viewport has an unknown size, so the sub-window is resized by the
    // difference between the wanted and the present viewport.
    sub->resize(sub->width() + width - w->viewport()->width(),
                sub->height() + height - w->viewport()->height());
    FlushPosted();
    ASSERT_EQ(w->viewport()->width(), width);
    ASSERT_EQ(w->State().OffsetDigits, 3);
    // 300 + 699 = 999 bytes keep the offsets at three digits, so the bar alone takes room from the
    // line.
    WriteAt(path, 300, std::string(699, 'h'));
    w->viewport()->update();
    ASSERT_TRUE(WaitFor([w] { return w->verticalScrollBar()->isVisible(); }));
    FlushPosted();
    EXPECT_EQ(w->State().OffsetDigits, 3);
    // With the bar shown, the viewport is one pixel short of 83 columns. A line of 18 bytes takes
    // 4 * 18 + 3 + 4 = 79 and fits; one of 19 would be cut off.
    EXPECT_LE(w->State().LineChars * w->State().CharWidth, w->viewport()->width());
}
