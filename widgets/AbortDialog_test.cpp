#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"
#include "widgets/AbortDialog.h"
#include "widgets/AbortDialogTable.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

class AbortDialogTest : public AppFixture {
protected:
    QWidget* Frame() const { return MainFrame(); }
};

// Calls back when the widget it watches is hidden.
class HideWatch : public QObject {
public:
    HideWatch(QWidget& watched, std::function<void()> hidden) : Hidden(std::move(hidden)) {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            Hidden();
        return false;
    }

private:
    std::function<void()> Hidden;
};

} // namespace

TEST_F(AbortDialogTest, RunsOverADisabledFrameAndHandsItBack) {
    {
        AbortDialog d(Frame(), Options());
        d.Cancel(); // left over from an earlier run
        d.Begin("Hexlark: Find", "Searching from offset");
        EXPECT_FALSE(d.Cancelled());
        EXPECT_FALSE(d.PumpMessages());
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.isModal());
        EXPECT_EQ(d.windowTitle(), "Hexlark: Find");
        EXPECT_EQ(d.ItemText(ID_ABORTLABEL), "Searching from offset");
        EXPECT_FALSE(Frame()->isEnabled());
        EXPECT_TRUE(d.isEnabled());
        EXPECT_TRUE(d.Item(ID_CANCEL)->isEnabled());
        // No close box and no system menu: Cancel is the way to stop.
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(d.windowFlags() & Qt::WindowSystemMenuHint);
        d.SetLabel("Analysing difference at");
        EXPECT_EQ(d.ItemText(ID_ABORTLABEL), "Analysing difference at");
        d.End();
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(Frame()->isEnabled());
    }
    // A dialog that goes without End still gives the frame back.
    {
        AbortDialog d(Frame(), Options());
        d.Begin("Hexlark: Print", "Printing page");
    }
    EXPECT_TRUE(Frame()->isEnabled());
}

TEST_F(AbortDialogTest, EveryCommandOnlyAsksToStop) {
    const std::function<void(AbortDialog&)> commands[] = {
        [](AbortDialog& d) { d.ItemAs<QAbstractButton>(ID_CANCEL)->click(); },
        [](AbortDialog& d) { QTest::keyClick(&d, Qt::Key_Return); },
        [](AbortDialog& d) { QTest::keyClick(&d, Qt::Key_Enter); },
        [](AbortDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](AbortDialog& d) { d.close(); },
        // The window manager's close: its close button or Alt+F4.
        [](AbortDialog& d) { d.windowHandle()->close(); },
    };
    int i = 0;
    for (const auto& command : commands) {
        AbortDialog d(Frame(), Options());
        d.Begin("Hexlark: Find", "Searching from offset");
        EXPECT_FALSE(d.PumpMessages()) << i;
        command(d);
        EXPECT_TRUE(d.Cancelled()) << i;
        EXPECT_TRUE(d.isVisible()) << i; // until its operation takes it down
        EXPECT_TRUE(d.PumpMessages()) << i;
        d.End();
        ++i;
    }
}

// However a window the operation keeps disabled comes to the front meanwhile (a click on
// the frame's title, or on the Data Inspector's), the keys come back to the dialog: Esc
// and Enter, sent where the keyboard's focus is, stop the operation.
TEST_F(AbortDialogTest, KeepsTheKeysWhenADisabledWindowIsActivated) {
    QWidget* frame = Frame();
    frame->show();
    QWidget tool(frame, Qt::Tool); // a window of the frame's own, disabled with it
    tool.show();
    const struct Case {
        const char* Name;
        QWidget* Activated;
        Qt::Key Key;
    } cases[] = {
        {"the frame, Esc", frame, Qt::Key_Escape},
        {"the frame, Enter", frame, Qt::Key_Return},
        {"a window of the frame, Esc", &tool, Qt::Key_Escape},
    };
    for (const Case& c : cases) {
        AbortDialog d(frame, Options());
        d.Begin("Hexlark: Find", "Searching from offset");
        ASSERT_TRUE(WaitFor([&] {
            d.PumpMessages();
            return QGuiApplication::focusWindow() == d.windowHandle();
        })) << c.Name;
        bool reached = false;
        struct Activation : QObject {
            bool& Seen;
            explicit Activation(bool& seen) : Seen(seen) {}
            bool eventFilter(QObject*, QEvent* event) override {
                Seen |= event->type() == QEvent::WindowActivate;
                return false;
            }
        } activation(reached);
        c.Activated->installEventFilter(&activation);
        c.Activated->activateWindow();
        EXPECT_TRUE(WaitFor([&] {
            d.PumpMessages();
            return reached && QGuiApplication::focusWindow() == d.windowHandle();
        })) << c.Name;
        c.Activated->removeEventFilter(&activation);
        QTest::keyClick(QGuiApplication::focusWindow(), c.Key);
        EXPECT_TRUE(d.Cancelled()) << c.Name;
        d.End();
    }
}

TEST_F(AbortDialogTest, PumpDispatchesUntilTheUserStops) {
    AbortDialog d(Frame(), Options());
    d.Begin("Hexlark: Find", "Searching from offset");
    int fired = 0;
    QTimer::singleShot(0, &d, [&] { ++fired; });
    EXPECT_TRUE(WaitFor([&] { return d.PumpMessages() || fired > 0; }));
    EXPECT_EQ(fired, 1);
    // Once stopped, nothing more is let through.
    d.Cancel();
    QTimer::singleShot(0, &d, [&] { ++fired; });
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(d.PumpMessages());
    EXPECT_EQ(fired, 1);
    d.End();
}

TEST_F(AbortDialogTest, NumberInTheOffsetRadixAndCase) {
    struct Case {
        bool HexOffsets, LCHex;
        Long Position;
        const char* Shown;
    } cases[] = {
        {true, false, 4660, "00001234"},
        {true, true, 43981, "0000abcd"},
        {false, false, 43981, "43981"},
        {true, false, 0x180000000, "180000000"}, // past 4 GiB
    };
    for (const Case& c : cases) {
        Options().HexOffsets = c.HexOffsets;
        Options().LCHex = c.LCHex;
        Options().HexDigits.SetLowerCase(c.LCHex);
        AbortDialog d(Frame(), Options());
        d.Begin("Hexlark: Find", "Searching from offset");
        d.ShowProgress(c.Position, 0x200000000, true);
        EXPECT_EQ(d.ItemText(ID_ABORTNUMBER), c.Shown);
        d.End();
    }
    // Pages are counted in decimal whatever the option.
    Options().HexOffsets = true;
    AbortDialog d(Frame(), Options());
    d.HexNumbers = false;
    d.Begin("Hexlark: Print", "Printing page");
    d.ShowProgress(12, 40, true);
    EXPECT_EQ(d.ItemText(ID_ABORTNUMBER), "12");
}

TEST_F(AbortDialogTest, FiguresPerCallScreenAtTheDisplaysPace) {
    AbortDialog d(Frame(), Options());
    d.Begin("Hexlark: Find", "Searching from offset");
    d.ShowProgress(0, 1000, true);
    EXPECT_EQ(d.Figures().BarLength, 1);
    EXPECT_EQ(d.Figures().Percent, 0);
    EXPECT_EQ(d.ItemText(ID_ABORTNUMBER), "0");
    d.ShowProgress(999, 1000, false);
    EXPECT_EQ(d.Figures().Percent, 1);
    EXPECT_FALSE(d.Forward());
    // The latest figures reach the screen within a frame, while the operation pumps.
    EXPECT_TRUE(WaitFor([&] {
        d.PumpMessages();
        return d.ItemText(ID_ABORTNUMBER) == "999";
    }));
    d.End();
}

TEST_F(AbortDialogTest, BarLiesCentredBetweenNumberAndCancel) {
    AbortDialog d(Frame(), Options());
    const QRect bar = d.BarRect();
    EXPECT_GT(bar.width(), 0);
    EXPECT_GE(bar.top(), d.ItemRect(ID_ABORTNUMBER).bottom());
    EXPECT_LE(bar.bottom(), d.ItemRect(ID_CANCEL).top());
    EXPECT_LE(std::abs((bar.left() + bar.right()) / 2 - d.rect().center().x()), 1);
    EXPECT_LE(bar.right(), d.rect().right());
    EXPECT_GE(bar.left(), 0);
}

// Every operation's caption fits its title bar whole, as the window manager draws it: in
// the bold title font, beside the icon and three buttons of about a font height each and
// the margins. The controls stay centred in the wider dialog.
TEST_F(AbortDialogTest, EveryCaptionFitsTheTitleBar) {
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    const QFontMetrics fm(title);
    for (const char* caption : {"Hexlark: Find", "Hexlark: Print", "Hexlark: Differences"}) {
        AbortDialog d(Frame(), Options());
        const int tableWidth = d.width();
        d.Begin(caption, "Searching from offset");
        EXPECT_GE(d.width(), fm.horizontalAdvance(caption) + 5 * fm.height()) << caption;
        EXPECT_GE(d.width(), tableWidth) << caption;
        const int middle = d.rect().center().x();
        const int centred[] = {ID_CANCEL, ID_ABORTLABEL, ID_ABORTNUMBER};
        for (const int id : centred)
            EXPECT_LE(std::abs(d.ItemRect(id).center().x() - middle), 1) << caption << " " << id;
        EXPECT_LE(std::abs(d.BarRect().center().x() - middle), 1) << caption;
        d.End();
    }
}

TEST_F(AbortDialogTest, ClosingTheFrameStopsTheOperationAndThenCloses) {
    DumpFrame* frame = MainFrame();
    AbortDialog d(frame, Options());
    d.Begin("Hexlark: Find", "Searching from offset");
    // No command reaches the frame meanwhile, so no second operation can start.
    frame->Command(CM_HEXOFFSETS);
    EXPECT_FALSE(Options().HexOffsets);
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(d.Cancelled());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(d.PumpMessages());
    d.End();
    EXPECT_TRUE(WaitFor([&] { return !frame->isVisible(); }));
}

// Help on what is going on, from F1 or a right click anywhere in the dialog, Cancel
// included; neither stops the operation.
TEST_F(AbortDialogTest, F1AndARightClickShowTheOperationsHelp) {
    AbortDialog d(Frame(), Options());
    d.Begin("Hexlark: Find", "Searching from offset");
    const HelpScope searching(HC_SEARCHING);
    const std::function<void()> asks[] = {
        [&] { QTest::keyClick(&d, Qt::Key_F1); },
        [&] { QTest::mouseClick(&d, Qt::RightButton, {}, QPoint(5, 5)); },
        [&] { QTest::mouseClick(d.Item(ID_CANCEL), Qt::RightButton); },
    };
    int i = 0;
    for (const auto& ask : asks) {
        Help.Calls.clear();
        ask();
        ASSERT_EQ(Help.Calls.size(), 1u) << i;
        EXPECT_EQ(Help.Calls[0].Asked, HelpAsked::Topic) << i;
        EXPECT_EQ(Help.Calls[0].Context, HC_SEARCHING) << i;
        EXPECT_FALSE(d.Cancelled()) << i;
        ++i;
    }
    d.End();
}

// A window manager gives the focus to another window, such as the help one, when the
// focused window goes first; so when the dialog goes, the frame is usable again and its
// dump window already has the focus.
TEST_F(AbortDialogTest, TheFrameHasTheFocusBeforeTheDialogGoes) {
    DumpFrame* frame = MainFrame();
    DumpWindow* w = Open(Dir.Write("a.bin", "abc"));
    ASSERT_NE(w, nullptr);
    w->setFocus();
    AbortDialog d(frame, Options());
    d.Begin("Hexlark: Find", "Searching from offset");
    bool enabled = false;
    QWidget* focus = nullptr;
    HideWatch watch(d, [&] {
        enabled = frame->isEnabled();
        focus = frame->focusWidget();
    });
    d.End();
    EXPECT_TRUE(enabled);
    EXPECT_EQ(focus, w);
}

// The figure in the bar is in whichever text colour of the palette reads on each part:
// here a light fill under the figure wants the dark one, and the dark ground the light.
TEST_F(AbortDialogTest, TheFigureReadsOverBothPartsOfTheBar) {
    QPalette pal = MainFrame()->palette();
    const QColor light(0xee, 0xee, 0xee), dark(0x10, 0x10, 0x10);
    pal.setColor(QPalette::Text, light);
    pal.setColor(QPalette::HighlightedText, dark);
    pal.setColor(QPalette::Highlight, QColor(0xcc, 0xdd, 0xff));
    pal.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    AbortDialog d(Frame(), Options());
    d.setPalette(pal);
    d.Begin("Hexlark: Find", "Searching from offset");
    d.ShowProgress(0, 1000, true);
    d.ShowProgress(550, 1000, true); // the figure's left half lies over the filled part
    ASSERT_TRUE(WaitFor([&] {
        d.PumpMessages();
        return d.ItemText(ID_ABORTNUMBER) == "550";
    }));
    const QImage image = d.grab().toImage();
    const QRect bar = d.BarRect();
    const int split = bar.left() + static_cast<int>(d.Figures().BarLength);
    // Ink that reads on a part: dark pixels on the light fill, light ones on the dark
    // ground; the bar's border rows are left out.
    const auto count = [&](auto ink, int from, int to) {
        int n = 0;
        for (int y = bar.top() + 2; y < bar.bottom() - 1; ++y)
            for (int x = from; x < to; ++x)
                n += ink(image.pixelColor(x, y));
        return n;
    };
    const auto darkInk = [](QColor c) {
        return c.lightness() < 0x60;
    };
    const auto lightInk = [](QColor c) {
        return c.lightness() > 0xa0;
    };
    const auto colour = [](QColor wanted) {
        return [wanted](QColor c) {
            return c == wanted;
        };
    };
    EXPECT_GT(count(colour(pal.color(QPalette::Highlight)), bar.left() + 1, split), 0);
    EXPECT_GT(count(colour(pal.color(QPalette::Base)), split, bar.right() - 1), 0);
    EXPECT_GT(count(darkInk, bar.left() + 1, split), 0);
    EXPECT_GT(count(lightInk, split, bar.right() - 1), 0);
    d.End();
}
