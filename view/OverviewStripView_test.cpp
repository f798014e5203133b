// The overview strip beside a dump window's scroll bar: the option that shows it, kept in
// the profile, the marks of a Find All at their rows, and a click that moves the view.
#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "compare/DiffListWindow.h"
#include "compare/DifferencesCommand.h"
#include "core/CommandIds.h"
#include "platform/Menu.h"
#include "search/FindAllCommand.h"
#include "search/FindDialog.h"
#include "search/FindDialogTable.h"
#include "search/MatchesWindow.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"
#include "view/OverviewStripView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

namespace {

// Runs a Find All for a hexadecimal pattern through the real dialog and waits for its scan to end,
// so that a test can look at the finished list.
class OverviewStripTest : public AppFixture {
protected:
    MatchesWindow* FindAll(const QString& hex) {
        // Queued before the command is sent, because the dialog is modal: the timer fires in the
        // dialog's own event loop, fills in the pattern and presses OK.
        QTimer::singleShot(0, [hex] {
            auto* d = qobject_cast<FindDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->SetItemText(ID_FINDHEX, hex);
            d->ItemAs<QAbstractButton>(ID_OK)->click();
        });
        MainFrame()->Command(CM_FINDALL);
        MatchesWindow* m = MainFrame()->AllMatches().List();
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(WaitFor([m] { return !m->Scanning(); }, 60000));
        m->Update();
        return m;
    }
};

} // namespace

TEST_F(OverviewStripTest, OffByDefaultShownByItsCommandAndKept) {
    DumpWindow* w = Open(Dir.Write("a.bin", std::string(5000, 'a')));
    FlushPosted();
    EXPECT_FALSE(Options().OverviewStrip);
    EXPECT_FALSE(MainFrame()->MenuBar()->IsChecked(CM_OVERVIEWSTRIP));
    EXPECT_FALSE(w->Strip()->isVisible());
    // Measured while the strip is hidden, to compare with the width left once it is shown.
    const int width = w->viewport()->width();

    MainFrame()->Command(CM_OVERVIEWSTRIP);
    FlushPosted();
    EXPECT_TRUE(MainFrame()->MenuBar()->IsChecked(CM_OVERVIEWSTRIP));
    EXPECT_TRUE(w->Strip()->isVisible());
    EXPECT_EQ(w->viewport()->width(), width - OverviewStripView::Width) << "beside the dump";
    // QRect's right() is the last column inside the rectangle, so the strip begins one pixel
    // further on, with neither gap nor overlap.
    EXPECT_EQ(w->Strip()->geometry().left(), w->viewport()->geometry().right() + 1);
    // Read before the restart, so the option must be in the profile as soon as the command has
    // run.
    EXPECT_NE(ReadProfile().find("OverviewStrip=1"), std::string::npos);

    Restart();
    EXPECT_TRUE(Options().OverviewStrip);
    // The restarted program has the option on, so the same command now switches it off and the
    // profile must follow.
    MainFrame()->Command(CM_OVERVIEWSTRIP);
    EXPECT_NE(ReadProfile().find("OverviewStrip=0"), std::string::npos);
}

TEST_F(OverviewStripTest, FindAllsMatchesShowAtTheirRowsAndAClickMovesTheView) {
    MainFrame()->Command(CM_OVERVIEWSTRIP);
    // The filler shares no byte with the pattern, so the three places written below are the only
    // matches.
    std::string content(400000, '.');
    const Long at[] = {1000, 250000, 399990};
    for (const Long offset : at)
        content.replace(static_cast<std::size_t>(offset), 3, "fox");
    DumpWindow* w = Open(Dir.Write("foxes", content));
    w->SubWindow()->resize(640, 400);
    FlushPosted();
    OverviewStripView* strip = w->Strip();
    const int rows = strip->height();
    // The strip's height depends on the window's layout. With more than 50 rows the three matches
    // fall on separate rows: at 51 they are rows 0, 31 and 50.
    ASSERT_GT(rows, 50);
    EXPECT_EQ(strip->Rows(), std::vector<std::uint8_t>(rows, 0)) << "nothing before a list";

    // The bytes 66 6F 78 are "fox" in ASCII.
    FindAll(QStringLiteral("666F78"));
    ASSERT_TRUE(WaitFor([strip] { return strip->Marks().Matches.size() == 3; }));
    std::vector<std::uint8_t> expected(rows, 0);
    for (const Long offset : at)
        expected[StripRowOf(offset, 400000, rows)] = StripMatch;
    EXPECT_EQ(strip->Rows(), expected);
    // Painted in the match colour on those rows, the view's colour at the top.
    const QImage image = strip->grab().toImage();
    const QRgb match = strip->palette().color(QPalette::Highlight).rgb();
    for (const Long offset : at)
        EXPECT_EQ(image.pixel(1, StripRowOf(offset, 400000, rows)), match) << offset;
    // The last column belongs to the lane of changes, which is empty here, so the view's colour
    // shows through even if the first match shares row 0.
    EXPECT_EQ(image.pixel(OverviewStripView::Width - 1, 0),
              strip->palette().color(QPalette::Mid).rgb());

    // A click on the middle match's row brings it into view.
    const int row = StripRowOf(250000, 400000, rows);
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(3, row));
    const DumpState& s = w->State();
    // The click reports the first offset of its row, not the match's own. With 300 rows, 250000
    // lies on row 187, which starts at 249334, so that is the offset the view must hold.
    const Long shown = StripOffsetAt(row, 400000, rows);
    EXPECT_LE(s.TopOffset, shown);
    EXPECT_GT(s.TopOffset + Long{s.Rows} * s.BytesPerLine, shown);
    // Without this, a view that had stayed at the top could not be told from one that moved.
    EXPECT_GT(s.TopOffset, 0);
}

TEST_F(OverviewStripTest, ListDifferencesShowsItsRunsOnBothWindowsStrips) {
    MainFrame()->Command(CM_OVERVIEWSTRIP);
    std::string a(300000, 'x');
    std::string b = a;
    // One differing byte in the middle, at the same offset in both files, must give one marked row
    // on each strip.
    b[150000] = 'y';
    DumpWindow* wa = Open(Dir.Write("a", a));
    DumpWindow* wb = Open(Dir.Write("b", b));
    FlushPosted();
    MainFrame()->Command(CM_LISTDIFFERENCES);
    DiffListWindow* list = MainFrame()->Comparer().ListWindow();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitFor([list] { return !list->Scanning(); }, 60000));
    list->Update();
    for (DumpWindow* w : {wa, wb}) {
        const std::vector<std::uint8_t> rows = w->Strip()->Rows();
        // Each strip's row is worked out from its own height, as the two windows need not be
        // equally tall.
        const int row = StripRowOf(150000, 300000, static_cast<int>(rows.size()));
        std::vector<std::uint8_t> expected(rows.size(), 0);
        expected[row] = StripDifference;
        EXPECT_EQ(rows, expected);
    }
}

// Lists made while the strip is off are handed to it as it is switched on; a scroll of the
// view draws the same rows again.
TEST_F(OverviewStripTest, ListsMadeWhileItIsOffShowOnceItIsSwitchedOn) {
    std::string a(300000, 'x');
    // Copied before "fox" goes into a, so the files differ at 1000 .. 1002 as well as at 150000.
    std::string b = a;
    a.replace(1000, 3, "fox");
    b[150000] = 'y';
    DumpWindow* wa = Open(Dir.Write("a", a));
    DumpWindow* wb = Open(Dir.Write("b", b));
    wa->SubWindow()->resize(640, 400);
    FlushPosted();
    // The second file was opened last, so the first window is made active again before the search
    // that is meant for it.
    MainFrame()->Client()->setActiveSubWindow(wa->SubWindow());
    FindAll(QStringLiteral("666F78"));
    MainFrame()->Command(CM_LISTDIFFERENCES);
    DiffListWindow* list = MainFrame()->Comparer().ListWindow();
    ASSERT_TRUE(WaitFor([list] { return !list->Scanning(); }, 60000));
    list->Update();
    EXPECT_TRUE(wa->Strip()->Marks().Matches.empty()) << "nothing handed to a hidden strip";

    MainFrame()->Command(CM_OVERVIEWSTRIP);
    FlushPosted();
    const int rows = wa->Strip()->height();
    ASSERT_GT(rows, 50);
    std::vector<std::uint8_t> expected(rows, 0);
    // A match and a difference at the same place must both survive on the row, as the bits 1 and 2
    // together, 3.
    expected[StripRowOf(1000, 300000, rows)] |= StripMatch | StripDifference; // fox and x differ
    expected[StripRowOf(150000, 300000, rows)] |= StripDifference;
    EXPECT_EQ(wa->Strip()->Rows(), expected);
    const int rowsB = wb->Strip()->height();
    // The second window was not searched, so its row holds the difference's bit alone.
    EXPECT_EQ(wb->Strip()->Rows()[StripRowOf(150000, 300000, rowsB)], StripDifference);

    // Scrolling changes the view's offsets but not the file's size, so the marked rows must come
    // out the same.
    QTest::keyClick(wa, Qt::Key_PageDown);
    FlushPosted();
    EXPECT_EQ(wa->Strip()->Rows(), expected);
}

// A list that grows is handed to the strip a part at a time: the rows are those of the
// whole list, whether or not they were drawn in between.
TEST_F(OverviewStripTest, MatchesAddedToAGrowingListMarkTheRowsOfTheWholeList) {
    MainFrame()->Command(CM_OVERVIEWSTRIP);
    // 4 GiB hold all the runs made below: the last one ends at 299 * 14,000,000 + 11 =
    // 4,186,000,011, under 4,294,967,296.
    DumpWindow* w = Open(Dir.Sparse("sparse", Long{1} << 32));
    w->SubWindow()->resize(640, 400);
    FlushPosted();
    OverviewStripView* strip = w->Strip();
    const int rows = strip->height();
    ASSERT_GT(rows, 50);
    std::vector<OffsetRun> all;
    for (Long k = 0; k < 300; ++k)
        all.push_back({k * 14'000'000 + 7, k * 14'000'000 + 11});
    // Three consecutive parts of one sorted list, so adding them in turn keeps the strip's list
    // sorted.
    const std::vector<OffsetRun> first(all.begin(), all.begin() + 100);
    const std::vector<OffsetRun> second(all.begin() + 100, all.begin() + 200);
    const std::vector<OffsetRun> third(all.begin() + 200, all.end());
    w->SetStripMatches(first);
    (void)strip->Rows(); // drawn in between
    // The rows exist by now, which is the case where AddMatches marks the new runs in them instead
    // of leaving all to a later remake.
    w->AddStripMatches(second);
    w->AddStripMatches(third);
    StripMarks whole;
    whole.Matches = all;
    // The expected rows are mapped from the full list in one go, so a run lost or misplaced while
    // adding parts would show.
    EXPECT_EQ(strip->Rows(), StripRows(whole, Long{1} << 32, rows));
    // The list itself must be complete too, because a change of size or height maps it again from
    // the start.
    EXPECT_EQ(strip->Marks().Matches, all);
}
