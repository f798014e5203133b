#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "compare/DiffEngine.h"
#include "core/BlockRead.h"
#include "core/CommandIds.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/WindowTimer.h"
#include "tests/AppFixture.h"
#include "tests/CompareMarks.h"
#include "view/DumpLayout.h"
#include "view/DumpWindow.h"
#include "widgets/AbortDialog.h"
#include "widgets/AbortDialogTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace {

const QString NoFurther = QStringLiteral("No further differences found.");

// Where the view of a window centred on its mark starts: the mark's middle line on the
// middle row, as far as the file's ends allow.
Long CentredTop(const DumpWindow* w) {
    const DumpState& s = w->State();
    const Long line = (s.MarkOffset + s.MarkLength / 2) / s.BytesPerLine;
    return std::clamp(line - s.Rows / 2, Long{0}, LastTop(s));
}

// The progress dialog of the run under way, while it shows.
AbortDialog* ShownProgress() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<AbortDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

constexpr Long GiB = Long{1} << 30;

class DifferencesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Which help topic each box was shown under, and a hook for acting while it is up.
        auto record = MessageBoxes().Show;
        MessageBoxes().Show = [this, record](QWidget* owner, const ShownMessage& message) {
            Contexts.push_back(HelpContext());
            if (WhileAsked)
                WhileAsked();
            return record(owner, message);
        };
    }

    std::pair<DumpWindow*, DumpWindow*> OpenPair(const std::string& bytesA,
                                                 const std::string& bytesB) {
        DumpWindow* a = Open(Dir.Write("a", bytesA));
        DumpWindow* b = Open(Dir.Write("b", bytesB));
        return {a, b};
    }

    void Run(int command) {
        Messages.clear();
        Contexts.clear();
        MainFrame()->Command(command);
    }

    bool NextDifferenceOffered() const {
        return MainFrame()->Comparer().Active() && MainFrame()->MenuBar()->IsEnabled(CM_NEXTDIFF);
    }

    // Two sparse files of 1 GiB that differ only in their last byte.
    std::pair<DumpWindow*, DumpWindow*> OpenLargePair() {
        const std::string a = Dir.Sparse("large-a", GiB), b = Dir.Sparse("large-b", GiB);
        WriteAt(b, GiB - 1, "\x01");
        return {Open(a), Open(b)};
    }

    // Acts once from a timer while the next run's progress dialog is up, as a user would.
    void WhileRunning(const std::function<void(AbortDialog&)>& act) {
        auto* timer = new QTimer(MainFrame());
        timer->setInterval(1);
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            if (AbortDialog* d = ShownProgress()) {
                timer->stop();
                timer->deleteLater();
                act(*d);
            }
        });
        timer->start();
    }

    std::vector<long> Contexts;
    std::function<void()> WhileAsked;
};

} // namespace

TEST_F(DifferencesTest, TheNamedCasesMarkBothWindows) {
    const std::string a200 = Ascending200();
    std::string changed = a200;
    changed[100] = '\xFF';
    std::string inserted = a200;
    inserted.insert(100, 5, '\xFF');
    const std::string big = RandomBytes(100000, 3);
    const std::string block = RandomBytes(BlockSize, 4);
    const struct {
        const char* name;
        std::string A, B;
        Mark markA, markB;
        bool differ;       // the run stops at a difference: no message, Next Difference offered
        Mark nextA, nextB; // after Next Difference, which then finds nothing more
    } cases[] = {
        {"identical", big, big, {100000, 1, 100000}, {100000, 1, 100000}, false, {}, {}},
        {"two empty files", "", "", {0, 1, 0}, {0, 1, 0}, false, {}, {}},
        {"B is A and ten bytes more",
         big.substr(0, 1000),
         big.substr(0, 1010),
         {1000, 1, 1000},
         {1000, 11, 1000},
         false,
         {},
         {}},
        {"A is exactly one block",
         block,
         block + "12345",
         {BlockSize, 1, BlockSize},
         {BlockSize, 6, BlockSize},
         false,
         {},
         {}},
        {"FF at 100",
         a200,
         changed,
         {100, 1, 101},
         {100, 1, 101},
         true,
         {200, 1, 200},
         {200, 1, 200}},
        {"five FF inserted before 100",
         a200,
         inserted,
         {100, 1, 100},
         {100, 5, 105},
         true,
         {200, 1, 200},
         {205, 1, 205}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [a, b] = OpenPair(c.A, c.B);
        Run(CM_DIFFERENCES);
        EXPECT_EQ(MarkOf(a->State()), c.markA);
        EXPECT_EQ(MarkOf(b->State()), c.markB);
        ASSERT_GE(Messages.size(), 1u);
        const std::string text =
            "Compare files " + a->State().FileName + " and " + b->State().FileName;
        EXPECT_EQ(Messages[0].Text, QString::fromStdString(text));
        EXPECT_EQ(Messages[0].Caption, "Hexlark: Differences");
        EXPECT_EQ(Messages[0].Kind, MessageKind::OkCancel);
        EXPECT_FALSE(Messages[0].Beeped);
        EXPECT_EQ(Contexts[0], HC_DIFFERENCES);
        const bool ended = c.markA.Length > 1 || c.markB.Length > 1;
        if (c.differ || ended) {
            EXPECT_EQ(Messages.size(), 1u);
        } else {
            ASSERT_EQ(Messages.size(), 2u);
            EXPECT_EQ(Messages[1].Text, NoFurther);
            EXPECT_EQ(Messages[1].Caption, "Hexlark: Differences");
            EXPECT_EQ(Messages[1].Kind, MessageKind::Info);
            EXPECT_TRUE(Messages[1].Beeped);
            EXPECT_EQ(Contexts[1], HC_COMPARING);
        }
        EXPECT_EQ(NextDifferenceOffered(), c.differ);
        EXPECT_EQ(HelpContext(), HC_NONE);
        if (c.differ) {
            Run(CM_NEXTDIFF);
            EXPECT_EQ(MarkOf(a->State()), c.nextA);
            EXPECT_EQ(MarkOf(b->State()), c.nextB);
            ASSERT_EQ(Messages.size(), 1u); // Next Difference asks nothing
            EXPECT_EQ(Messages[0].Text, NoFurther);
            EXPECT_TRUE(Messages[0].Beeped);
            EXPECT_EQ(Contexts[0], HC_COMPARING);
            EXPECT_FALSE(NextDifferenceOffered());
            EXPECT_EQ(HelpContext(), HC_NONE);
        }
        MainFrame()->Client()->closeAllSubWindows();
        FlushPosted();
    }
}

TEST_F(DifferencesTest, EachWindowIsCentredOnItsOwnStretchWithMultiScrollOn) {
    // B has 100 bytes inserted at 100,000, and then differs in the byte A has at 600,000.
    const std::string bytesA = RandomBytes(1 << 20, 5);
    std::string bytesB = bytesA;
    bytesB[600000] = static_cast<char>(~bytesB[600000]);
    bytesB.insert(100000, RandomBytes(100, 6));
    auto [a, b] = OpenPair(bytesA, bytesB);
    MainFrame()->Command(CM_MULTISCROLL);
    // Window A is the one opened first, whichever is active.
    MainFrame()->Client()->setActiveSubWindow(a->SubWindow());
    FlushPosted();
    Run(CM_DIFFERENCES);
    EXPECT_EQ(MarkOf(a->State()), (Mark{100000, 1, 100000}));
    EXPECT_EQ(MarkOf(b->State()), (Mark{100000, 100, 100100}));
    ASSERT_TRUE(NextDifferenceOffered());

    // F4 in either window continues the comparison, and so does Shift+F4, before it
    // would tile.
    Messages.clear();
    QTest::keyClick(b, Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(MarkOf(a->State()), (Mark{600000, 1, 600001}));
    EXPECT_EQ(MarkOf(b->State()), (Mark{600100, 1, 600101}));
    EXPECT_TRUE(Messages.empty());
    for (const DumpWindow* w : {a, b}) {
        EXPECT_GT(w->State().TopLine, 0);
        EXPECT_EQ(w->State().TopLine, CentredTop(w)) << w->State().FileName;
    }
    EXPECT_NE(a->State().TopLine, b->State().TopLine);

    // A window opened or closed ends the comparison; F4 then does nothing.
    DumpWindow* third = Open(Dir.Write("c", "c"));
    EXPECT_FALSE(NextDifferenceOffered());
    EXPECT_FALSE(MainFrame()->MenuBar()->IsEnabled(CM_NEXTDIFF));
    third->SubWindow()->close();
    FlushPosted();
    EXPECT_FALSE(MainFrame()->MenuBar()->IsEnabled(CM_NEXTDIFF));
    QTest::keyClick(a, Qt::Key_F4);
    EXPECT_EQ(MarkOf(a->State()), (Mark{600000, 1, 600001}));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(DifferencesTest, ADeclinedConfirmationChangesNothing) {
    // Two paths of over 40 characters, each shortened in the question.
    const std::string folder = std::string(50, 'd');
    std::filesystem::create_directory(Dir.File(folder));
    std::string changed = Ascending200();
    changed[100] = '\xFF';
    DumpWindow* a = Open(Dir.Write(folder + "/first-of-two.bin", Ascending200()));
    DumpWindow* b = Open(Dir.Write(folder + "/second-of-two.bin", changed));
    Run(CM_DIFFERENCES);
    ASSERT_TRUE(NextDifferenceOffered());

    Answer = false; // Cancel
    Run(CM_DIFFERENCES);
    ASSERT_EQ(Messages.size(), 1u);
    const std::string shortA = ShortenPath(a->State().FileName, 40);
    const std::string shortB = ShortenPath(b->State().FileName, 40);
    EXPECT_LE(shortA.size(), 40u);
    EXPECT_LE(shortB.size(), 40u);
    EXPECT_TRUE(shortB.ends_with("/second-of-two.bin")) << shortB;
    EXPECT_EQ(Messages[0].Text,
              QString::fromStdString("Compare files " + shortA + " and " + shortB));
    EXPECT_EQ(MarkOf(a->State()), (Mark{100, 1, 101}));
    EXPECT_EQ(MarkOf(b->State()), (Mark{100, 1, 101}));
    EXPECT_TRUE(NextDifferenceOffered());
    EXPECT_EQ(HelpContext(), HC_NONE);
}

TEST_F(DifferencesTest, AFileThatDoesNotOpenIsLeftToItsWindowsRepaint) {
    std::string changed = Ascending200();
    changed[100] = '\xFF';
    // Differences asks nothing for a missing file; Next Difference after one changes nothing.
    for (const int command : {CM_DIFFERENCES, CM_NEXTDIFF}) {
        SCOPED_TRACE(command);
        auto [a, b] = OpenPair(Ascending200(), changed);
        MainFrame()->Command(CM_DIFFERENCES);
        ASSERT_TRUE(NextDifferenceOffered());
        const std::string pathB = b->State().FileName;
        std::remove(pathB.c_str());
        Run(command);
        EXPECT_TRUE(Messages.empty());
        EXPECT_EQ(MarkOf(a->State()), (Mark{100, 1, 101}));
        EXPECT_EQ(MarkOf(b->State()), (Mark{100, 1, 101}));
        EXPECT_TRUE(NextDifferenceOffered());
        EXPECT_EQ(HelpContext(), HC_NONE);
        // The window whose file has gone says so at its repaint, and closes.
        ASSERT_TRUE(WaitFor([&] { return !Messages.empty(); }));
        EXPECT_EQ(Messages[0].Text, QString::fromStdString("Cannot access file '" + pathB + "'"));
        EXPECT_TRUE(WaitFor([] { return MainFrame()->DumpWindowCount() == 1; }));
        EXPECT_FALSE(MainFrame()->Comparer().Active());
        MainFrame()->Client()->closeAllSubWindows();
        FlushPosted();
    }
}

TEST_F(DifferencesTest, AReadErrorEndsTheRunAsAFileThatDoesNotOpen) {
    // A kernel attribute that opens with a size of a page but fails every read.
    const std::string failing = "/sys/class/net/lo/speed";
    ReadOnlyFile probe;
    char byte;
    if (!probe.Open(failing) || probe.Size() <= 0 || probe.ReadAt(0, &byte, 1) >= 0)
        GTEST_SKIP() << "no file here fails its reads";
    probe.Close();
    std::string changed = Ascending200();
    changed[100] = '\xFF';
    auto [a, b] = OpenPair(Ascending200(), changed);
    MainFrame()->Command(CM_DIFFERENCES);
    ASSERT_TRUE(NextDifferenceOffered());
    const std::string pathB = b->State().FileName;
    std::filesystem::remove(pathB);
    std::filesystem::create_symlink(failing, pathB);
    Run(CM_NEXTDIFF);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(MarkOf(a->State()), (Mark{100, 1, 101}));
    EXPECT_EQ(MarkOf(b->State()), (Mark{100, 1, 101}));
    EXPECT_TRUE(NextDifferenceOffered());
    ASSERT_TRUE(WaitFor([&] { return !Messages.empty(); }));
    EXPECT_EQ(Messages[0].Text, QString::fromStdString("Cannot access file '" + pathB + "'"));
}

TEST_F(DifferencesTest, AFileCutShortBeforeTheRunIsMarkedWithinItsNewEnd) {
    // The sizes are taken before the question; B loses its tail while it is up.
    const std::string bytes = RandomBytes(100000, 7);
    auto [a, b] = OpenPair(bytes, bytes);
    const std::string pathB = b->State().FileName;
    WhileAsked = [&] {
        Truncate(pathB, 70000);
    };
    Run(CM_DIFFERENCES);
    WhileAsked = {};
    ASSERT_EQ(Messages.size(), 1u);
    // A is marked from where B now ends over the rest of the block it was reading; B just
    // after its last byte, as for a file that ended.
    EXPECT_EQ(MarkOf(a->State()), (Mark{70000, 3 * BlockSize - 70000 + 1, 70000}));
    EXPECT_EQ(MarkOf(b->State()), (Mark{70000, 1, 70000}));
    EXPECT_FALSE(NextDifferenceOffered());
}

TEST_F(DifferencesTest, ACancelledRunChangesNothingAndARunToTheEndShowsTheDifference) {
    auto [a, b] = OpenLargePair();
    int shownAt = -1;
    bool cancelled = false;
    WhileRunning([&](AbortDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Hexlark: Differences");
        EXPECT_EQ(d.ItemText(ID_ABORTLABEL), "Searching from offset");
        EXPECT_FALSE(MainFrame()->isEnabled());
        shownAt = HelpContext();
        QTest::mouseClick(d.ItemAs<QAbstractButton>(ID_CANCEL), Qt::LeftButton);
        cancelled = d.Cancelled();
    });
    Run(CM_DIFFERENCES);
    EXPECT_EQ(shownAt, HC_COMPARING);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(Messages.size(), 1u); // the question only
    EXPECT_EQ(MarkOf(a->State()), (Mark{0, 0, 0}));
    EXPECT_EQ(MarkOf(b->State()), (Mark{0, 0, 0}));
    EXPECT_FALSE(NextDifferenceOffered());
    EXPECT_EQ(ShownProgress(), nullptr);
    EXPECT_TRUE(MainFrame()->isEnabled());
    EXPECT_EQ(HelpContext(), HC_NONE);

    Run(CM_DIFFERENCES);
    EXPECT_EQ(MarkOf(a->State()), (Mark{GiB - 1, 1, GiB}));
    EXPECT_EQ(MarkOf(b->State()), (Mark{GiB - 1, 1, GiB}));
    EXPECT_TRUE(NextDifferenceOffered());
    for (const DumpWindow* w : {a, b}) {
        EXPECT_GT(w->State().TopLine, 0);
        EXPECT_EQ(w->State().TopLine, CentredTop(w));
    }
    Messages.clear();
    QTest::keyClick(a, Qt::Key_F4);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, NoFurther);
    EXPECT_EQ(MarkOf(a->State()), (Mark{GiB, 1, GiB}));
}

TEST_F(DifferencesTest, ClosingTheFrameDuringARunStopsItAndThenCloses) {
    auto [a, b] = OpenLargePair();
    const QPointer<DumpWindow> windowA(a), windowB(b);
    bool cancelled = false;
    WhileRunning([&](AbortDialog& d) {
        MainFrame()->close();
        cancelled = d.Cancelled();
    });
    Run(CM_DIFFERENCES);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(Messages.size(), 1u);
    // The run stopped before it reached the difference; the frame closes after it.
    ASSERT_TRUE(windowA);
    EXPECT_EQ(MarkOf(windowA->State()), (Mark{0, 0, 0}));
    EXPECT_TRUE(WaitFor([] { return !MainFrame()->isVisible(); }));
    EXPECT_TRUE(WaitFor([&] { return !windowA && !windowB; }));
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 0);
    EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(DifferencesTest, WhileARunLetsMessagesThroughTicksOnlyRepaintAndNoSecondRunStarts) {
    auto [a, b] = OpenLargePair();
    Options().Interval = 50;
    MainFrame()->Command(CM_AUTOREFRESH);
    ASSERT_TRUE(Options().AutoRefresh);
    // A run from the start that stops at the difference offers F4 during the next one.
    Run(CM_DIFFERENCES);
    ASSERT_TRUE(NextDifferenceOffered());
    int ticks = 0;
    QObject::connect(MainFrame()->RefreshTimer(), &WindowTimer::Tick, [&] { ++ticks; });
    WhileRunning([&, a = a](AbortDialog&) {
        // Input for the disabled frame goes nowhere: no F4, no menu command.
        QTest::keyClick(a, Qt::Key_F4);
        QTest::keyClick(MainFrame(), Qt::Key_S, Qt::AltModifier);
        MainFrame()->Command(CM_DIFFERENCES);
        emit MainFrame()->RefreshTimer()->Tick();
    });
    Run(CM_DIFFERENCES);
    EXPECT_GE(ticks, 1);
    EXPECT_EQ(Messages.size(), 1u); // one question: no second run started
    EXPECT_EQ(MarkOf(a->State()), (Mark{GiB - 1, 1, GiB}));
    EXPECT_EQ(MarkOf(b->State()), (Mark{GiB - 1, 1, GiB}));
    EXPECT_TRUE(NextDifferenceOffered());
}

TEST_F(DifferencesTest, AWindowThatClosesDuringARunEndsTheComparison) {
    auto [a, b] = OpenLargePair();
    const QPointer<DumpWindow> windowB(b);
    const std::string pathB = b->State().FileName;
    // B's file goes; an Auto-Refresh tick repaints its window, which reports it and closes.
    WhileRunning([&](AbortDialog&) {
        std::remove(pathB.c_str());
        emit MainFrame()->RefreshTimer()->Tick();
    });
    Run(CM_DIFFERENCES);
    EXPECT_TRUE(WaitFor([&] { return !windowB; }));
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[1].Text, QString::fromStdString("Cannot access file '" + pathB + "'"));
    EXPECT_EQ(MarkOf(a->State()), (Mark{0, 0, 0}));
    EXPECT_FALSE(NextDifferenceOffered());
    EXPECT_EQ(MainFrame()->DumpWindowCount(), 1);
}
