/*
 * Drives the Differences window through the real frame: the tests open two files as dump windows,
 * issue the list command, and then check rows, count text, marks and placement. In the first test
 * the expected rows come from running the command-line tool on the same two files, which holds the
 * two listings to each other. The rows a comparison finds are read after Finished, which waits for
 * its thread and then brings the window up to date.
 */
#include "app/DumpFrame.h"
#include "compare/DiffListModel.h"
#include "compare/DiffListWindow.h"
#include "compare/DiffScan.h"
#include "compare/DifferencesCommand.h"
#include "core/CommandIds.h"
#include "platform/Menu.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"
#include "widgets/ResultListView.h"

#include <QMdiSubWindow>
#include <QProcess>
#include <QScreen>
#include <QTableView>
#include <QTest>

namespace {

// A timeout is recorded as a failure, but what was written by then is still returned.
QStringList CliDiff(const std::string& a, const std::string& b) {
    QProcess cli;
    cli.start(QStringLiteral(HEXLARK_CLI_PATH),
              {"diff", QString::fromStdString(a), QString::fromStdString(b)});
    EXPECT_TRUE(cli.waitForFinished(60000));
    return QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

class DiffListTest : public AppFixture {
protected:
    DiffListWindow* ListDifferences() {
        MainFrame()->Command(CM_LISTDIFFERENCES);
        DiffListWindow* list = MainFrame()->Comparer().ListWindow();
        EXPECT_NE(list, nullptr);
        return list;
    }
    static bool Finished(DiffListWindow* l) {
        const bool done = WaitFor([l] { return !l->Scanning(); }, 60000);
        l->Update();
        return done;
    }
    // Leaves out empty cells, which would put double spaces in the line: an equal run has offsets
    // but no lengths, as in "equal 200 200".
    static QString Line(DiffListWindow* l, int row) {
        QStringList cells;
        for (int c = 0; c < DiffListModel::Columns; ++c)
            if (const QString t = l->Rows()->index(row, c).data().toString(); !t.isEmpty())
                cells << t;
        return cells.join(' ');
    }
    static DumpMark MarkOf(const DumpWindow* w) {
        return {w->State().MarkOffset, w->State().MarkLength, w->State().DiffResume};
    }
    static void ExpectMarked(const DumpWindow* a, const DumpWindow* b, const DiffRun& run) {
        EXPECT_EQ(MarkOf(a).MarkOffset, run.A.MarkOffset);
        EXPECT_EQ(MarkOf(a).MarkLength, run.A.MarkLength);
        EXPECT_EQ(MarkOf(b).MarkOffset, run.B.MarkOffset);
        EXPECT_EQ(MarkOf(b).MarkLength, run.B.MarkLength);
    }
};

} // namespace

// A byte replaced, bytes inserted, a stretch longer than the capture range and a longer
// end: the rows are hexlark-cli diff's lines; a click marks both windows as Next Difference
// would, F4 goes on from there, and Up goes back.
TEST_F(DiffListTest, ListsWhatHexlarkCliDiffListsAndMarksBothWindows) {
    const std::string base = RandomBytes(200000, 5);
    std::string other = base;
    other[1000] = static_cast<char>(~other[1000]);
    // From here on B runs 8 bytes ahead of A, so the stretch written at 120000 in B faces A's
    // bytes from 119992.
    other.insert(70000, "inserted");
    for (std::size_t k = 120000; k < 120600; ++k)
        other[k] = 'x';
    other += "tail";
    const std::string pathA = Dir.Write("a", base), pathB = Dir.Write("b", other);
    DumpWindow* a = Open(pathA);
    DumpWindow* b = Open(pathB);
    EXPECT_TRUE(MainFrame()->MenuBar()->IsEnabled(CM_LISTDIFFERENCES));
    DiffListWindow* l = ListDifferences();
    ASSERT_TRUE(Finished(l));
    const QStringList expected = CliDiff(pathA, pathB);
    // The replacement, the insertion and the longer end give a row each and the stretch at least
    // one. The bound also keeps an empty output from matching an empty list.
    ASSERT_GE(expected.size(), 4);
    ASSERT_EQ(l->Rows()->rowCount(), expected.size());
    for (int row = 0; row < expected.size(); ++row)
        EXPECT_EQ(Line(l, row), expected[row]);
    EXPECT_EQ(l->CountText(), QStringLiteral("%1 differences").arg(expected.size()));
    QTableView* view = l->List();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(l->Rows()->index(1, 0)).center());
    ExpectMarked(a, b, l->Rows()->RunAt(1));
    EXPECT_TRUE(MainFrame()->MenuBar()->IsEnabled(CM_NEXTDIFF));
    // F4 goes to the dump window, not the list: it compares on from the resume points row 1 left
    // there and must land on row 2.
    QTest::keyClick(a, Qt::Key_F4);
    ExpectMarked(a, b, l->Rows()->RunAt(2));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Up);
    ExpectMarked(a, b, l->Rows()->RunAt(1));
    QTest::keyClick(view, Qt::Key_F1);
    ASSERT_FALSE(Help.Calls.empty());
    EXPECT_EQ(Help.Calls.back().Context, HC_DIFFLIST);
}

// Stop ends a long comparison of two large files; the frame does not wait for it.
TEST_F(DiffListTest, StopEndsTheComparison) {
    // Two sparse files of 64 GiB read as equal zeros, so no run is found before Stop and the
    // comparison is still going when Scanning is asked.
    Open(Dir.Sparse("a", std::int64_t{64} << 30));
    Open(Dir.Sparse("b", std::int64_t{64} << 30));
    DiffListWindow* l = ListDifferences();
    EXPECT_TRUE(l->Scanning());
    l->Stop();
    ASSERT_TRUE(Finished(l));
    EXPECT_TRUE(l->CountText().startsWith("0 differences in the ")) << l->CountText().toStdString();
    EXPECT_TRUE(l->CountText().endsWith("; stopped"));
}

// With Auto-Refresh on, a file changed under the list is compared again and the new
// difference flagged; a window that closes ends the list.
TEST_F(DiffListTest, AChangedFileIsComparedAgainAndAClosedWindowEndsTheList) {
    const std::string base = RandomBytes(50000, 9);
    std::string other = base;
    other[40000] = static_cast<char>(~other[40000]);
    const std::string pathA = Dir.Write("a", base), pathB = Dir.Write("b", other);
    DumpWindow* a = Open(pathA);
    DumpWindow* b = Open(pathB);
    DiffListWindow* l = ListDifferences();
    ASSERT_TRUE(Finished(l));
    ASSERT_EQ(l->Rows()->rowCount(), 2); // the difference, then both ends
    MainFrame()->Command(CM_AUTOREFRESH);
    WriteAt(pathB, 100, std::string(1, static_cast<char>(~base[100])));
    // repaint paints at once, where update would only queue it: the new comparison has to be under
    // way before Finished looks, or the wait would end on the old list.
    b->viewport()->repaint();
    ASSERT_TRUE(Finished(l));
    ASSERT_EQ(l->Rows()->rowCount(), 3);
    EXPECT_EQ(l->Rows()->RunAt(0).A.MarkOffset, 100);
    EXPECT_TRUE(l->Rows()->IsNew(0));
    EXPECT_FALSE(l->Rows()->IsNew(1));
    a->SubWindow()->close();
    EXPECT_FALSE(l->Scanning());
    EXPECT_EQ(l->Rows()->rowCount(), 0);
}

// Beside a frame at the screen's bottom left corner, the list opens whole on the screen.
TEST_F(DiffListTest, OpensWholeOnTheScreenBesideAFrameAtItsEdge) {
    const QRect room = MainFrame()->screen()->availableGeometry();
    // Leaves 60 pixels of the frame in view at the corner. The usual place, 8 below the frame and
    // 40 in from its right edge, would then be off the screen at the bottom and the left.
    MainFrame()->move(room.left() - MainFrame()->width() + 60, room.bottom() - 60);
    Open(Dir.Write("a", "one"));
    Open(Dir.Write("b", "two"));
    DiffListWindow* l = ListDifferences();
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(l));
    EXPECT_TRUE(room.contains(l->frameGeometry()));
}
