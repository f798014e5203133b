/*
 * Drives the File Information window through the running application: a test opens a file, sends
 * CM_INFO to the main frame and finds the window with InfoWindow::Of. Closing and repainting
 * finish in the event loop, so the tests wait for the result instead of checking at once. Where a
 * window is expected to go away, a QPointer watches it, as it turns null when the window is
 * destroyed.
 */
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "inspect/InfoWindow.h"
#include "platform/ScreenFonts.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using InfoWindowTest = AppFixture;

TEST_F(InfoWindowTest, OneWindowPerDumpThatClosesWithIt) {
    // The file name alone is over 60 characters, so the window has to shorten the path.
    DumpWindow* dump = Open(Dir.Write(std::string(70, 'x') + ".bin", "abc"));
    MainFrame()->Command(CM_INFO);
    QPointer<InfoWindow> info = InfoWindow::Of(*dump);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->windowTitle(), "Hexlark: File Information");
    EXPECT_GE(info->width(), 300);
    const QRect frame = MainFrame()->frameGeometry();
    // Two pixels of leeway for the rounding in both centres.
    EXPECT_NEAR(info->geometry().center().x(), frame.center().x(), 2);
    MainFrame()->Command(CM_INFO);
    EXPECT_EQ(InfoWindow::Of(*dump), info.data()); // brought to the top, not opened twice
    dump->SubWindow()->close();
    EXPECT_TRUE(WaitFor([&info] { return info.isNull(); }));
}

// The size and the centring are of the outer window, its title bar and borders included.
TEST_F(InfoWindowTest, OuterWindowIsSizedAndCentredOnTheFrame) {
    DumpWindow* dump = Open(Dir.Write("short", "abc"));
    MainFrame()->Command(CM_INFO);
    InfoWindow* info = InfoWindow::Of(*dump);
    // The title bar and borders are known only once the window is on the screen, so the frame
    // geometry is read after this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(info));
    const QRect outer = info->frameGeometry();
    // Without a visible border the checks below could not tell the outer size from the inner one.
    EXPECT_NE(outer, info->geometry());
    EXPECT_EQ(outer.width(), 300);
    EXPECT_EQ(outer.height(), 10 * Fonts().Metrics(FontHandle::System).Height);
    const QRect frame = MainFrame()->frameGeometry();
    EXPECT_EQ(outer.x(), (frame.x() + frame.x() + frame.width() - outer.width()) / 2);
    EXPECT_EQ(outer.y(), (frame.y() + frame.y() + frame.height() - outer.height()) / 2);
}

TEST_F(InfoWindowTest, ClosesItselfWhenTheFileGoes) {
    const std::string path = Dir.Write("gone", "abc");
    DumpWindow* dump = Open(path);
    MainFrame()->Command(CM_INFO);
    QPointer<InfoWindow> info = InfoWindow::Of(*dump);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(info));
    std::remove(path.c_str());
    // The paint reads the file again, finds it gone and asks for the close through a timer, hence
    // the wait below.
    info->repaint();
    EXPECT_TRUE(WaitFor([&info] { return info.isNull(); }));
    EXPECT_EQ(InfoWindow::Of(*dump), nullptr);
}

namespace {

struct PaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        Paints += event->type() == QEvent::Paint;
        // False passes the event on, so the window is still painted while it is counted.
        return false;
    }
};

} // namespace

// It tells when the window last saw a change, so a paint that finds one draws it again.
TEST_F(InfoWindowTest, IsDrawnAgainWhenItsDumpFindsAChange) {
    const std::string path = Dir.Write("watched", std::string(100, 'a'));
    DumpWindow* dump = Open(path);
    MainFrame()->Command(CM_HIGHLIGHTCHANGES);
    MainFrame()->Command(CM_INFO);
    InfoWindow* info = InfoWindow::Of(*dump);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(info));
    // Painted once before counting starts, so that the dump has contents to compare the later
    // write with.
    dump->viewport()->repaint();
    PaintCounter counter;
    info->installEventFilter(&counter);
    dump->viewport()->repaint(); // nothing changed
    WriteAt(path, 3, "b");
    dump->viewport()->repaint();
    EXPECT_EQ(dump->LastChange().Bytes, 1);
    EXPECT_TRUE(WaitFor([&] { return counter.Paints > 0; }));
    info->removeEventFilter(&counter);
}
