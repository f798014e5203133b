/*
 * Opens the information window through the menu command and checks its size, place and lifetime:
 * one for a dump window, gone with that window or with the file.
 */
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"
#include "view/InfoWindow.h"

#include <QMdiSubWindow>
#include <QPointer>

using InfoWindowTest = AppFixture;

TEST_F(InfoWindowTest, OneWindowPerDumpThatClosesWithIt) {
    DumpWindow* dump = Open(Dir.Write(std::string(70, 'x') + ".bin", "abc"));
    App->MainFrame->Command(CM_INFO);
    // A QPointer turns null when its object is destroyed, so the check at the end sees deletion,
    // not mere hiding.
    QPointer<InfoWindow> info = dump->InfoWin;
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->windowTitle(), "Hexlark: File Information");
    EXPECT_GE(info->width(), 300);
    const QRect frame = App->MainFrame->frameGeometry();
    EXPECT_NEAR(info->geometry().center().x(), frame.center().x(), 2);
    App->MainFrame->Command(CM_INFO);
    EXPECT_EQ(dump->InfoWin, info.data()); // brought to the top, not opened twice
    dump->SubWindow()->close();
    Settle();
    EXPECT_TRUE(info.isNull());
}

TEST_F(InfoWindowTest, ClosesItselfWhenTheFileGoes) {
    const std::string path = Dir.Write("gone", "abc");
    DumpWindow* dump = Open(path);
    App->MainFrame->Command(CM_INFO);
    QPointer<InfoWindow> info = dump->InfoWin;
    Settle();
    std::remove(path.c_str());
    // Paints at once instead of queueing, and the paint is what finds the file missing.
    info->repaint();
    Settle();
    EXPECT_TRUE(info.isNull());
    EXPECT_EQ(dump->InfoWin, nullptr);
}
