#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "search/FindDialog.h"
#include "search/FindDialogTable.h"
#include "search/GotoDialog.h"
#include "search/GotoDialogTable.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"
#include "widgets/AbortDialog.h"
#include "widgets/AbortDialogTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <set>

namespace {

constexpr Long GiB = Long{1} << 30;

class GotoCommandTest : public AppFixture {
protected:
    // Answers the next modal dialog of type D with fill, then OK; with help, F1 first,
    // whose help comes on the next turn of the dialog's loop.
    template <class D> void Answer(std::function<void(D&)> fill, bool help = false) {
        auto* timer = new QTimer(MainFrame());
        timer->setInterval(1);
        QObject::connect(timer, &QTimer::timeout, [timer, help, fill = std::move(fill)]() mutable {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!d)
                return;
            if (help) {
                QTest::keyClick(d->windowHandle(), Qt::Key_F1);
                help = false;
                return;
            }
            timer->stop();
            timer->deleteLater();
            fill(*d);
            d->template ItemAs<QAbstractButton>(ID_OK)->click();
        });
        timer->start();
    }
    void GoTo(const QString& typed) {
        Answer<GotoDialog>(
            [&](GotoDialog& d) {
                HelpWhileOpen = HelpContext();
                QTest::keyClicks(d.ItemAs<QComboBox>(ID_OFFSET)->lineEdit(), typed);
            },
            true);
        MainFrame()->Command(CM_GOTO);
    }
    long HelpWhileOpen = 0;
};

bool Visible(const DumpState& w, Long offset) {
    const Long line = offset / w.BytesPerLine;
    return line >= w.TopLine && line < w.TopLine + w.Rows;
}

// Collects the number of every visible progress dialog at each turn of the event loop and
// the one a dialog holds when it is hidden.
class NumberWatch : public QObject {
public:
    explicit NumberWatch(std::set<QString>& shown) : Shown(shown) {
        qApp->installEventFilter(this);
        Turns.setInterval(0);
        QObject::connect(&Turns, &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<AbortDialog*>(top); d && d->isVisible())
                    Shown.insert(d->ItemText(ID_ABORTNUMBER));
        });
        Turns.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* d = qobject_cast<AbortDialog*>(watched); d && event->type() == QEvent::Hide)
            Shown.insert(d->ItemText(ID_ABORTNUMBER));
        return false;
    }

private:
    std::set<QString>& Shown;
    QTimer Turns;
};

} // namespace

TEST_F(GotoCommandTest, MarksTheByteAndCentresEveryWindowUnderMultiScroll) {
    const std::string path = Dir.Sparse("big", 64 << 20);
    DumpWindow* a = Open(path);
    DumpWindow* b = Open(path);
    MainFrame()->Command(CM_MULTISCROLL);
    MainFrame()->Command(CM_HEXOFFSETS);
    GoTo("2345678");
    EXPECT_EQ(HelpWhileOpen, HC_GOTO);
    ASSERT_EQ(Help.Calls.size(), 1u);
    EXPECT_EQ(Help.Calls[0].Context, HC_GOTO); // F1 in the dialog
    EXPECT_EQ(HelpContext(), HC_NONE);
    EXPECT_EQ(b->State().MarkOffset, 0x2345678);
    EXPECT_EQ(b->State().MarkLength, 1);
    EXPECT_TRUE(Visible(b->State(), 0x2345678));
    EXPECT_TRUE(Visible(a->State(), 0x2345678)); // it followed
    // Then Find from the current position starts one byte after the marked one.
    WriteAt(path, 0x2345678, "AB");
    WriteAt(path, 0x2345679, "AB");
    Answer<FindDialog>([](FindDialog& d) {
        d.SetItemText(ID_FINDHEX, "4142");
        d.Check(FF_CURRENTFORWARD, true);
    });
    MainFrame()->Command(CM_FIND);
    EXPECT_EQ(b->State().MarkOffset, 0x2345679);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(GotoCommandTest, CancelLeavesTheMark) {
    DumpWindow* w = Open(Dir.Write("small", std::string(100, 'x')));
    w->SetMark({5, w->State().MarkLength, 0});
    auto* timer = new QTimer(MainFrame());
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        if (auto* d = qobject_cast<GotoDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            d->SetItemText(ID_OFFSET, "50");
            d->ItemAs<QAbstractButton>(ID_CANCEL)->click();
        }
    });
    timer->start();
    MainFrame()->Command(CM_GOTO);
    EXPECT_EQ(w->State().MarkOffset, 5);
    EXPECT_EQ(MainFrame()->GoTo().State().GotoLast, -1);
}

TEST_F(GotoCommandTest, SixGigabyteFileReachesPastFourGigabytes) {
    const std::string path = Dir.Sparse("huge", 6 * GiB);
    // Past 4 GiB, a few blocks beyond where the search will start.
    const Long needle = 5 * GiB + 3 * 32767;
    WriteAt(path, needle, "NEEDLE");
    WriteAt(path, needle + 40000, "NEEDLE");
    MainFrame()->Command(CM_HEXOFFSETS);
    DumpWindow* w = Open(path);
    EXPECT_EQ(w->State().OffsetDigits, 9);
    GoTo("140000000"); // 5 GiB
    EXPECT_EQ(w->State().MarkOffset, 5 * GiB);
    EXPECT_TRUE(Visible(w->State(), 5 * GiB));
    // The numbers the progress dialog shows while it searches, looked at on every turn of
    // the event loop and when it goes, since the search may be over before the loop turns.
    std::set<QString> shown;
    NumberWatch watch(shown);
    Answer<FindDialog>([](FindDialog& d) {
        d.SetItemText(ID_FINDTEXT, "NEEDLE");
        d.Check(FF_CURRENTFORWARD, true);
    });
    MainFrame()->Command(CM_FIND);
    EXPECT_EQ(w->State().MarkOffset, needle);
    EXPECT_EQ(w->State().MarkLength, 6);
    EXPECT_TRUE(shown.count("140000001")) << shown.size(); // the first block's offset
    QTest::keyClick(w, Qt::Key_F3);
    EXPECT_EQ(w->State().MarkOffset, needle + 40000);
    EXPECT_TRUE(Visible(w->State(), needle + 40000));
    QTest::keyClick(w, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(w->State().MarkOffset, needle);
    EXPECT_TRUE(Messages.empty());
}
