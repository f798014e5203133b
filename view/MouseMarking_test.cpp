// The mouse marks bytes in a real dump window: clicks, drags, Shift+clicks, and what
// Find makes of a mark set by hand.
#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "search/FindCommand.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"

#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

class MouseMarkingTest : public AppFixture {
protected:
    // A window of 16 bytes a line over lines of text "line A 012345678", "line B ...".
    DumpWindow* OpenLines(int lines) {
        std::string text;
        for (int i = 0; i < lines; ++i)
            text += "line " + std::string(1, static_cast<char>('A' + i % 26)) + " 012345678";
        DumpWindow* w = Open(Dir.Write("lines.txt", text));
        w->SubWindow()->resize(640, 300);
        FlushPosted();
        EXPECT_EQ(w->State().BytesPerLine, 16);
        return w;
    }
    // The middle of the cell at a column and row of the dump.
    static QPoint Cell(const DumpWindow* w, int col, int row) {
        const DumpState& s = w->State();
        return {col * s.CharWidth + s.CharWidth / 2, row * s.CharHeight + s.CharHeight / 2};
    }
    static QPoint Pair(const DumpWindow* w, int k, int row) {
        return Cell(w, w->State().OffsetDigits + 2 + 3 * k, row);
    }
    static QPoint Char(const DumpWindow* w, int k, int row) {
        return Cell(w, w->State().OffsetDigits + 4 + 3 * w->State().BytesPerLine + k, row);
    }
    static void Click(DumpWindow* w, QPoint at, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(w->viewport(), Qt::LeftButton, mods, at);
    }
    static void ExpectMark(const DumpWindow* w, Long offset, Long length, const char* what) {
        EXPECT_EQ(w->State().MarkOffset, offset) << what;
        EXPECT_EQ(w->State().MarkLength, length) << what;
    }
};

} // namespace

TEST_F(MouseMarkingTest, ClicksMarkAPairACharacterOrALine) {
    DumpWindow* w = OpenLines(40);
    QSignalSpy marked(w, &DumpWindow::MarkChanged);
    Click(w, Pair(w, 3, 1));
    ExpectMark(w, 16 + 3, 1, "a hexadecimal pair");
    Click(w, Char(w, 15, 2));
    ExpectMark(w, 32 + 15, 1, "a character cell");
    Click(w, Cell(w, 0, 4));
    ExpectMark(w, 64, 16, "the offset column");
    EXPECT_EQ(marked.count(), 3);
    // Beside the bytes a click marks nothing; the right button stays help.
    Click(w, Cell(w, w->State().LineChars + 3, 0));
    ExpectMark(w, 64, 16, "beside the line");
    QTest::mouseClick(w->viewport(), Qt::RightButton, {}, Pair(w, 0, 0));
    ExpectMark(w, 64, 16, "the right button");
    EXPECT_EQ(Help.Calls.size(), 1u);
}

TEST_F(MouseMarkingTest, DragsMarkForwardAndBackward) {
    DumpWindow* w = OpenLines(40);
    QTest::mousePress(w->viewport(), Qt::LeftButton, {}, Pair(w, 2, 1));
    QTest::mouseMove(w->viewport(), Pair(w, 5, 3));
    ExpectMark(w, 18, 48 + 5 - 18 + 1, "forward");
    QTest::mouseMove(w->viewport(), Char(w, 0, 0));
    ExpectMark(w, 0, 19, "backward past the pressed byte");
    QTest::mouseRelease(w->viewport(), Qt::LeftButton, {}, Char(w, 0, 0));
    // After the release the pointer's moves mark nothing.
    QTest::mouseMove(w->viewport(), Pair(w, 9, 5));
    ExpectMark(w, 0, 19, "after the release");
    // From the offset column a drag marks whole lines.
    QTest::mousePress(w->viewport(), Qt::LeftButton, {}, Cell(w, 0, 2));
    QTest::mouseMove(w->viewport(), Pair(w, 4, 4));
    QTest::mouseRelease(w->viewport(), Qt::LeftButton, {}, Pair(w, 4, 4));
    ExpectMark(w, 32, 48, "lines");
}

TEST_F(MouseMarkingTest, DragPastTheBottomEdgeScrollsAndMarksOn) {
    DumpWindow* w = OpenLines(200);
    ASSERT_GT(w->State().ScrollMax, 0);
    const int rows = w->State().Rows;
    QTest::mousePress(w->viewport(), Qt::LeftButton, {}, Pair(w, 0, 1));
    const QPoint below(Pair(w, 7, 0).x(), w->viewport()->height() + 10);
    QTest::mouseMove(w->viewport(), below);
    EXPECT_EQ(w->State().TopLine, 1) << "one line at once";
    ASSERT_TRUE(WaitFor([w] { return w->State().TopLine >= 3; })) << "and more while held";
    QTest::mouseRelease(w->viewport(), Qt::LeftButton, {}, below);
    const Long top = w->State().TopLine;
    EXPECT_EQ(w->verticalScrollBar()->value(), static_cast<int>(top / w->State().ScrollScale));
    // The mark reaches the byte under the pointer on the last row of the moved view.
    ExpectMark(w, 16, (top + rows - 1) * 16 + 7 - 16 + 1, "to the last row");
    for (const QTimer* timer : w->findChildren<QTimer*>())
        EXPECT_FALSE(timer->isActive()) << "the release stops the scrolling";
    QTest::mouseMove(w->viewport(), below);
    EXPECT_EQ(w->State().TopLine, top);
}

TEST_F(MouseMarkingTest, ShiftClickExtendsFromTheMarksStart) {
    DumpWindow* w = OpenLines(40);
    Click(w, Pair(w, 4, 2));
    Click(w, Char(w, 1, 5), Qt::ShiftModifier);
    ExpectMark(w, 36, 81 - 36 + 1, "forward");
    Click(w, Pair(w, 0, 0), Qt::ShiftModifier);
    ExpectMark(w, 0, 37, "back before the start");
}

TEST_F(MouseMarkingTest, WithMultiScrollAClickMovesNoOtherWindow) {
    DumpWindow* other = OpenLines(200);
    DumpWindow* w = Open(Dir.Write("second", std::string(5000, 'x')));
    MainFrame()->Client()->tileSubWindows();
    MainFrame()->Command(CM_MULTISCROLL);
    FlushPosted();
    QTest::keyClick(other, Qt::Key_PageDown);
    const DumpState before = other->State();
    Click(w, Pair(w, 1, 2));
    EXPECT_EQ(w->State().MarkLength, 1);
    EXPECT_EQ(other->State().TopLine, before.TopLine);
    EXPECT_EQ(other->State().MarkOffset, before.MarkOffset);
    EXPECT_EQ(other->State().MarkLength, before.MarkLength);
}

TEST_F(MouseMarkingTest, FindFromTheCurrentPositionStartsAtTheClickedByte) {
    // "line " starts every 16 bytes: the next one after a click inside line 3 is line 4's.
    DumpWindow* w = OpenLines(40);
    Click(w, Char(w, 2, 3));
    FindState& find = MainFrame()->Finder().State();
    find.FindHistory[0] = "6C696E65"; // "line"
    find.FindLast = find.FindCurrent = 0;
    find.FindFrom = SearchFrom::CurrentForward;
    find.CanFindAgain = true;
    MainFrame()->Command(CM_FINDAGAIN);
    ExpectMark(w, 4 * 16, 4, "forward");
    Click(w, Char(w, 2, 3));
    MainFrame()->Command(CM_REVERSEFIND);
    // A match that holds the clicked byte does not end before it.
    ExpectMark(w, 2 * 16, 4, "backward from the clicked byte");
    EXPECT_TRUE(Messages.empty());
}
