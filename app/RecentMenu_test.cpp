/*
 * Drives the recent-files list through a running frame: files are opened or chosen by command,
 * then the frame's list and the items of the File popup are compared with what should follow. The
 * list and the menu are checked separately because the menu is rebuilt from the list.
 */
#include "app/CommandTable.h"
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "platform/Menu.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"

#include <QMenu>
#include <algorithm>

using RecentMenuTest = AppFixture;

namespace {

// Counted against a number taken before the first file is opened, so separators the popup has
// anyway do not matter.
int Separators(QMenu* popup) {
    int n = 0;
    for (QAction* a : popup->actions())
        n += a->isSeparator();
    return n;
}

} // namespace

TEST_F(RecentMenuTest, MostRecentFirstWithoutDuplicatesAndAtMostEight) {
    DumpFrame* frame = MainFrame();
    QMenu* file = frame->MenuBar()->Popup("&File");
    const int separatorsBefore = Separators(file);
    std::vector<std::string> paths;
    // Nine files, one more than the list holds.
    for (int i = 0; i < 9; ++i)
        paths.push_back(Dir.Write('f' + std::to_string(i), "x"));
    Open(paths[0]);
    EXPECT_EQ(Separators(file), separatorsBefore + 1);
    Open(paths[1]);
    Open(paths[0]);
    EXPECT_EQ(MainFrame()->Recent().RecentLast(), 1);
    EXPECT_EQ(frame->Recent().Entries(), (std::vector<std::string>{paths[0], paths[1]}));
    // The list goes from f0, f1 to f8, f7, f6, f5, f4, f3, f2, f0.
    for (int i = 2; i < 9; ++i)
        Open(paths[static_cast<std::size_t>(i)]);
    EXPECT_EQ(MainFrame()->Recent().RecentLast(), 7);
    const auto entries = frame->Recent().Entries();
    EXPECT_EQ(entries.front(), paths[8]);
    EXPECT_EQ(entries.back(), paths[0]); // reopened, so paths[1] was the oldest and dropped out
    EXPECT_EQ(std::count(entries.begin(), entries.end(), paths[1]), 0);
    // Rebuilding the items leaves the separator alone, so a second one would show up here.
    EXPECT_EQ(Separators(file), separatorsBefore + 1);
    // Eight entries take offsets 0 to 7.
    EXPECT_EQ(frame->MenuBar()->Item(CM_RECENTFIRST + 8), nullptr);
}

TEST_F(RecentMenuTest, ChoosingAnEntryOpensItOrSaysWhyNot) {
    DumpFrame* frame = MainFrame();
    const std::string a = Dir.Write("a&b", "x"), gone = Dir.Write("gone", "y");
    Open(a);
    Open(gone);
    std::remove(gone.c_str());
    // The list is gone, a&b at this point, so offset 1 is a&b.
    frame->Command(CM_RECENTFIRST + 1);
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 3);
    // The window has the file chosen, though the entry has moved up meanwhile.
    EXPECT_EQ(frame->ActiveWindow()->State().FileName, a);
    EXPECT_EQ(frame->Recent().Entry(0), a);
    EXPECT_EQ(frame->MenuBar()->Text(CM_RECENTFIRST), QString::fromStdString(Dir.File("a&&b")));
    // Now the order is a&b, gone, and offset 1 is the deleted file.
    frame->Command(CM_RECENTFIRST + 1);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text,
              QString::fromStdString("Cannot open file '" + ShortenPath(gone, 40) + "'"));
    EXPECT_EQ(frame->Recent().Entry(1), gone); // stays in place
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 3);
}
