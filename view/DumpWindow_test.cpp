#include "view/DumpWindow.h"

#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "platform/Menu.h"
#include "resources/CommandIds.h"
#include "tests/AppFixture.h"

#include <QMdiSubWindow>
#include <QScrollBar>
#include <cstdio>

using DumpWindowTest = AppFixture;

TEST_F(DumpWindowTest, VanishedFileGivesOneMessageAndCloses) {
    const std::string path = Dir.Write("doomed.bin", "some bytes");
    Open(path);
    std::remove(path.c_str());
    App->ActiveDump->viewport()->update();
    Settle(50);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QString::fromStdString("Cannot access file '" + path + "'"));
    EXPECT_EQ(Messages[0].Caption, "Hexlark: File Open Error");
    EXPECT_TRUE(Messages[0].Beeped);
    EXPECT_EQ(App->DumpCount, 0);
    EXPECT_TRUE(App->MainFrame->Client()->subWindowList().isEmpty());
}

TEST_F(DumpWindowTest, FontsArePerWindowAndFollowActivation) {
    Menu* menu = App->MainFrame->MenuBar();
    DumpWindow* a = Open(Dir.Write("a", std::string(5000, 'a')));
    DumpWindow* b = Open(Dir.Write("b", std::string(5000, 'b')));
    EXPECT_TRUE(menu->IsChecked(CM_SYSTEMFONT));
    App->MainFrame->Command(CM_TERMINALFONT);
    EXPECT_EQ(b->ViewFont.MenuId, CM_TERMINALFONT);
    EXPECT_FALSE(b->ViewFont.IsAnsi);
    EXPECT_EQ(a->ViewFont.MenuId, CM_SYSTEMFONT);
    EXPECT_TRUE(menu->IsChecked(CM_TERMINALFONT));
    EXPECT_FALSE(menu->IsChecked(CM_SYSTEMFONT));
    App->MainFrame->Client()->setActiveSubWindow(a->SubWindow());
    Settle();
    EXPECT_EQ(App->ActiveDump, a);
    EXPECT_TRUE(menu->IsChecked(CM_SYSTEMFONT));
    EXPECT_FALSE(menu->IsChecked(CM_TERMINALFONT));
}

TEST_F(DumpWindowTest, ScrollBarShowsOnlyWhenTheFileDoesNotFit) {
    DumpWindow* small = Open(Dir.Write("small", "tiny"));
    EXPECT_EQ(small->ScrollMax, 0);
    EXPECT_FALSE(small->verticalScrollBar()->isVisible());
    DumpWindow* big = Open(Dir.Sparse("big", Long{6} << 30));
    EXPECT_GT(big->ScrollMax, 0);
    EXPECT_LE(big->ScrollMax, 32767);
    EXPECT_TRUE(big->verticalScrollBar()->isVisible());
    EXPECT_EQ(big->verticalScrollBar()->maximum(), big->ScrollMax);
    EXPECT_EQ(big->OffsetDigits, 10);
}

TEST_F(DumpWindowTest, FileGrowingWhileShownIsLaidOutAgain) {
    const std::string path = Dir.Write("grow", std::string(65536, 'g'));
    App->HexOffsets = true;
    DumpWindow* w = Open(path);
    EXPECT_EQ(w->OffsetDigits, 4);
    WriteAt(path, 65536, "h");
    w->viewport()->update();
    Settle(50);
    EXPECT_EQ(w->FileSize, 65537);
    EXPECT_EQ(w->OffsetDigits, 5);
    EXPECT_TRUE(w->FileReady);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(DumpWindowTest, NamesThatAreNotUtf8OpenAndShow) {
    const std::string path = Dir.Write("odd\xff\xfe.bin", "content");
    DumpWindow* w = Open(path);
    w->viewport()->update();
    Settle(30);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(w->FileSize, 7);
    EXPECT_EQ(App->DumpCount, 1);
}
