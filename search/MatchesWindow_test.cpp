#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "platform/Menu.h"
#include "search/FindAllCommand.h"
#include "search/FindDialog.h"
#include "search/FindDialogTable.h"
#include "search/MatchList.h"
#include "search/MatchListModel.h"
#include "search/MatchesWindow.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"
#include "widgets/ResultListView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// The lines hexlark-cli find gives for the same pattern and file: the offset, then the
// match and the bytes around it.
QStringList CliFind(const QStringList& args) {
    QProcess cli;
    cli.start(QStringLiteral(HEXLARK_CLI_PATH), QStringList{"find"} + args);
    EXPECT_TRUE(cli.waitForFinished(60000));
    return QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

class MatchesTest : public AppFixture {
protected:
    // Find All... with the dialog filled in as a user would, then OK.
    MatchesWindow* FindAll(const QString& hex, bool matchCase = true) {
        QTimer::singleShot(0, [this, hex, matchCase] {
            auto* d = qobject_cast<FindDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            Title = d->windowTitle();
            DirectionEnabled = d->Item(FF_BEGINNING)->isEnabled();
            d->SetItemText(ID_FINDHEX, hex);
            d->Check(ID_MATCHCASE, matchCase);
            d->ItemAs<QAbstractButton>(ID_OK)->click();
        });
        MainFrame()->Command(CM_FINDALL);
        return MainFrame()->AllMatches().List();
    }
    static bool Finished(MatchesWindow* m) {
        const bool done = WaitFor([m] { return !m->Scanning(); }, 60000);
        m->Update();
        return done;
    }
    static QString Cell(MatchesWindow* m, int row, int column) {
        return m->Rows()->index(row, column).data().toString();
    }

    QString Title;
    bool DirectionEnabled = true;
};

} // namespace

// The count, the offsets and the bytes around each match are those hexlark-cli find gives,
// letter case folded alike.
TEST_F(MatchesTest, ListsWhatHexlarkCliFindsWithTheBytesAroundEachMatch) {
    std::string data = RandomBytes(700 * 1024, 3);
    for (std::size_t at : {std::size_t{0}, std::size_t{5}, std::size_t{262141},
                           std::size_t{400000}, data.size() - 4})
        data.replace(at, 4, at % 2 ? "LARK" : "lark");
    const std::string path = Dir.Write("data.bin", data);
    DumpWindow* w = Open(path);
    for (const bool matchCase : {true, false}) {
        MatchesWindow* m = FindAll(QStringLiteral("6C61726B"), matchCase);
        EXPECT_EQ(Title, "Find All");
        EXPECT_FALSE(DirectionEnabled);
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(Finished(m));
        QStringList args{"--context", QString::number(MatchListModel::Around), "lark",
                         QString::fromStdString(path)};
        if (!matchCase)
            args.prepend("--ignore-case");
        const QStringList expected = CliFind(args);
        ASSERT_EQ(m->Rows()->rowCount(), expected.size());
        EXPECT_GE(expected.size(), matchCase ? 3 : 5);
        for (int row = 0; row < expected.size(); ++row)
            EXPECT_EQ(Cell(m, row, MatchListModel::OffsetColumn) + ' ' +
                          Cell(m, row, MatchListModel::HexColumn),
                      expected[row]);
        EXPECT_EQ(m->CountText(), QStringLiteral("%1 matches").arg(expected.size()));
    }
    EXPECT_EQ(w->State().MarkLength, 0); // listing marks nothing
    // Nor does the list taking the focus, though the view then makes its first row current.
    MatchesWindow* m = MainFrame()->AllMatches().List();
    m->activateWindow();
    m->List()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitFor([m] { return m->List()->currentIndex().isValid(); }, 5000));
    EXPECT_EQ(w->State().MarkLength, 0);
}

// The characters around each match are the window's: in a text encoding, decoded as its
// character column shows them, a character begun before the context as the spaces of its
// continuation cells and one cut by its end whole; in the font's set, byte by byte.
TEST_F(MatchesTest, TheCharactersAroundAMatchAreInTheWindowsEncoding) {
    const struct {
        const char* Encoding;
        std::string Data;
        const char* Hex; // the pattern
        const char* Chars;
    } cases[] = {
        {"UTF-8", "ab日本語のテキスト日本", "E38386E382AD", "  語 の テ キ ス ト 日"},
        {"UTF-16LE", std::string("H\0e\0l\0l\0o\0,\0 \0\x16\x4E\x4C\x75 \0t\0e\0x\0", 26), "164E",
         "l o ,   世界  t e "},
        {"", "ab\xC3\xA9z", "C3A9", "ab\xC3\x83\xC2\xA9z"},
    };
    for (const auto& c : cases) {
        DumpWindow* w = Open(Dir.Write("text", c.Data));
        ASSERT_TRUE(w->SetEncoding(c.Encoding)) << c.Encoding;
        MatchesWindow* m = FindAll(QString::fromLatin1(c.Hex));
        ASSERT_TRUE(Finished(m));
        ASSERT_EQ(m->Rows()->rowCount(), 1) << c.Encoding;
        EXPECT_EQ(Cell(m, 0, MatchListModel::CharsColumn), QString::fromUtf8(c.Chars)) << c.Encoding;
        w->parentWidget()->close();
    }
}

// A click marks the match as Find does and shows it; Up and Down move through the list;
// Find Again goes on from the match; Copy Offsets gives every one.
TEST_F(MatchesTest, AClickMarksTheMatchAndFindAgainGoesOnFromIt) {
    std::string data(300000, '.');
    for (std::size_t at : {100, 150000, 299990})
        data.replace(at, 2, "ab");
    DumpWindow* w = Open(Dir.Write("dots", data));
    MatchesWindow* m = FindAll(QStringLiteral("6162"));
    ASSERT_TRUE(Finished(m));
    QTableView* list = m->List();
    const QRect second = list->visualRect(m->Rows()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(w->State().MarkOffset, 150000);
    EXPECT_EQ(w->State().MarkLength, 2);
    const Long line = 150000 / w->State().BytesPerLine;
    EXPECT_LE(w->State().TopLine, line);
    EXPECT_GT(w->State().TopLine + w->State().Rows, line);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(w->State().MarkOffset, 299990);
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(w->State().MarkOffset, 100);
    QTest::keyClick(w, Qt::Key_F3);
    EXPECT_EQ(w->State().MarkOffset, 150000);
    for (QAbstractButton* b : m->findChildren<QAbstractButton*>())
        if (b->text() == "Copy &Offsets")
            b->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "100\n150000\n299990\n");
    QTest::keyClick(list, Qt::Key_F1);
    ASSERT_FALSE(Help.Calls.empty());
    EXPECT_EQ(Help.Calls.back().Context, HC_MATCHES);
}

// A scan of a large file stops at Stop, is replaced by a new Find All, ends when the window
// closes; the frame goes on meanwhile, and past a million matches only the count goes on.
TEST_F(MatchesTest, StopANewFindAllAndClosingEndTheScan) {
    DumpWindow* w = Open(Dir.Sparse("sparse", std::int64_t{8} << 30));
    MatchesWindow* m = FindAll(QStringLiteral("00"));
    ASSERT_TRUE(WaitFor([m] {
        m->Update();
        return m->Rows()->rowCount() == static_cast<int>(MatchList::Capacity);
    }, 60000));
    EXPECT_TRUE(m->Scanning());
    // The frame answers while the scan runs.
    QTest::keyClick(w, Qt::Key_PageDown);
    EXPECT_GT(w->State().TopLine, 0);
    for (QAbstractButton* b : m->findChildren<QAbstractButton*>())
        if (b->text() == "&Stop")
            b->click();
    EXPECT_FALSE(m->Scanning());
    EXPECT_TRUE(m->CountText().contains("stopped")) << m->CountText().toStdString();
    EXPECT_TRUE(m->CountText().contains("the first 1000000 are listed"));
    // A second Find All replaces the first.
    MatchesWindow* again = FindAll(QStringLiteral("0000"));
    EXPECT_EQ(again, m);
    EXPECT_TRUE(m->Scanning());
    m->close();
    EXPECT_FALSE(m->Scanning());
    EXPECT_EQ(m->Rows()->rowCount(), 0);
    // A list of a window that closes ends with it.
    FindAll(QStringLiteral("00"));
    EXPECT_TRUE(m->Scanning());
    w->SubWindow()->close();
    EXPECT_FALSE(m->Scanning());
    EXPECT_EQ(m->Dump(), nullptr);
}

// With Auto-Refresh on, a file changed under the list is searched again, and the matches
// the last search did not find are flagged.
TEST_F(MatchesTest, AFileChangedUnderTheListIsSearchedAgainAndNewMatchesFlagged) {
    std::string data(4096, '-');
    data.replace(10, 1, "Z");
    data.replace(2000, 1, "Z");
    const std::string path = Dir.Write("log", data);
    DumpWindow* w = Open(path);
    MatchesWindow* m = FindAll(QStringLiteral("5A"));
    ASSERT_TRUE(Finished(m));
    ASSERT_EQ(m->Rows()->rowCount(), 2);
    MainFrame()->Command(CM_AUTOREFRESH);
    WriteAt(path, 1000, "Z");
    w->viewport()->repaint();
    ASSERT_TRUE(Finished(m));
    ASSERT_EQ(m->Rows()->rowCount(), 3);
    EXPECT_EQ(m->Rows()->OffsetAt(1), 1000);
    EXPECT_FALSE(m->Rows()->IsNew(0));
    EXPECT_TRUE(m->Rows()->IsNew(1));
    EXPECT_FALSE(m->Rows()->IsNew(2));
    // Without a change, a repaint searches nothing again.
    w->viewport()->repaint();
    EXPECT_FALSE(m->Scanning());
    EXPECT_TRUE(m->Rows()->IsNew(1));
}

// Beside a frame at the screen's bottom right corner, the list opens whole on the screen.
TEST_F(MatchesTest, OpensWholeOnTheScreenBesideAFrameAtItsEdge) {
    const QRect room = MainFrame()->screen()->availableGeometry();
    MainFrame()->move(room.right() - 60, room.bottom() - 60);
    Open(Dir.Write("data.bin", "lark"));
    MatchesWindow* m = FindAll(QStringLiteral("6C61726B"));
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
    EXPECT_TRUE(room.contains(m->frameGeometry()));
}
