#include "app/DumpClient.h"
#include "app/DumpFrame.h"

#include "platform/Menu.h"
#include "resources/CommandIds.h"
#include "resources/MenuTable.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"

#include <QMdiSubWindow>
#include <QMenu>

using FrameTest = AppFixture;

TEST(FramePlacement, TwoThirdsOfTheScreenCentred) {
    EXPECT_EQ(FramePlacement(640, 480), QRect(96, 80, 444, 320));
    EXPECT_EQ(FramePlacement(1024, 768), QRect(160, 128, 700, 512));
}

TEST_F(FrameTest, MenuStartsAsTheTableSays) {
    Menu* menu = App->MainFrame->MenuBar();
    EXPECT_FALSE(menu->IsPopupEnabled(POPUP_SEARCH));
    EXPECT_TRUE(menu->IsPopupEnabled(POPUP_FILE));
    for (int id : {CM_INFO, CM_PRINT, CM_FINDAGAIN, CM_REVERSEFIND, CM_NEXTDIFF, CM_SYSTEMFONT,
                   CM_COURIERFONT, CM_TERMINALFONT})
        EXPECT_FALSE(menu->IsEnabled(id)) << id;
    for (int id : {CM_OPEN, CM_EXIT, CM_HEXOFFSETS, CM_LCHEX, CM_MULTISCROLL, CM_AUTOREFRESH,
                   CM_FILLWINDOW, CM_PREFERENCES, CM_CASCADECHILDREN, CM_TILECHILDREN,
                   CM_STAYTILED, CM_ARRANGEICONS, CM_CLOSECHILDREN, CM_HELPINDEX, CM_ABOUT})
        EXPECT_TRUE(menu->IsEnabled(id)) << id;
    EXPECT_EQ(menu->Text(CM_FINDAGAIN), "Find &Again\tF3");
    EXPECT_EQ(menu->Popup(POPUP_WINDOW)->title(), "&Window");
}

TEST_F(FrameTest, OpeningAndClosingWindowsFollowTheMenuRules) {
    Menu* menu = App->MainFrame->MenuBar();
    const std::string a = Dir.Write("a", "aaaa"), b = Dir.Write("b", "bbbb");
    DumpWindow* first = Open(a);
    EXPECT_EQ(App->DumpCount, 1);
    EXPECT_EQ(App->ActiveDump, first);
    EXPECT_TRUE(menu->IsPopupEnabled(POPUP_SEARCH));
    for (int id : {CM_INFO, CM_PRINT, CM_SYSTEMFONT, CM_COURIERFONT, CM_TERMINALFONT})
        EXPECT_TRUE(menu->IsEnabled(id)) << id;
    EXPECT_FALSE(menu->IsEnabled(CM_DIFFERENCES));
    Open(b);
    EXPECT_TRUE(menu->IsEnabled(CM_DIFFERENCES));
    DumpWindow* third = Open(a); // the same path again gives a further window
    EXPECT_EQ(App->DumpCount, 3);
    EXPECT_FALSE(menu->IsEnabled(CM_DIFFERENCES));
    third->SubWindow()->close();
    Settle();
    EXPECT_EQ(App->DumpCount, 2);
    EXPECT_TRUE(menu->IsEnabled(CM_DIFFERENCES));
    App->MainFrame->Client()->closeAllSubWindows();
    Settle();
    EXPECT_EQ(App->DumpCount, 0);
    EXPECT_FALSE(menu->IsPopupEnabled(POPUP_SEARCH));
    EXPECT_FALSE(menu->IsEnabled(CM_INFO));
    EXPECT_FALSE(menu->IsEnabled(CM_DIFFERENCES));
}

TEST_F(FrameTest, TitleIsThePathShortenedTo40) {
    const std::string path = Dir.File(std::string(30, 'n') + ".bin");
    Dir.Write(std::string(30, 'n') + ".bin", "x");
    DumpWindow* w = Open(path);
    EXPECT_LE(w->windowTitle().size(), 40);
    EXPECT_TRUE(w->windowTitle().startsWith("/.../"));
    EXPECT_TRUE(w->windowTitle().endsWith(".bin"));
}
