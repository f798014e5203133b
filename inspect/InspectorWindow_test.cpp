// The Data Inspector as a user has it: opened from the Edit menu, following the active
// window, its mark and its repaints.
#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "inspect/InspectorValues.h"
#include "inspect/InspectorWindow.h"
#include "tests/AppFixture.h"
#include "view/DumpWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace {

class InspectorTest : public AppFixture {
protected:
    static QString Value(const QString& name, bool big = false) {
        QLineEdit* field = MainFrame()->DataInspector()->Field(name, big);
        return field ? field->text() : QStringLiteral("no such field");
    }
    // Waits for the window to repaint and the inspector to follow.
    static bool Shows(const QString& name, const QString& value) {
        return WaitFor([&] { return Value(name) == value; });
    }
};

} // namespace

TEST_F(InspectorTest, OneToolWindowShowingTheValuesAtTheMark) {
    DumpWindow* w = Open(Dir.Write("data.bin", std::string("\x01\x02\x03\x04\x00\x00\x80\x3F", 8)));
    w->SetMark({4, 1, 0});
    QTest::keyClick(w, Qt::Key_I, Qt::ControlModifier);
    QPointer<InspectorWindow> inspector = MainFrame()->DataInspector();
    ASSERT_TRUE(inspector);
    EXPECT_TRUE(inspector->isVisible());
    EXPECT_EQ(inspector->windowTitle(), "Data Inspector");
    EXPECT_EQ(inspector->parentWidget(), MainFrame());
    EXPECT_EQ(QApplication::focusWidget(), w) << "the keys stay with the dump";
    EXPECT_EQ(Value("Float 32-bit"), "1");
    EXPECT_EQ(Value("Signed 16-bit", true), "0");
    EXPECT_EQ(Value("Signed 64-bit"), QString::fromUtf8(Missing)) << "past the end";
    EXPECT_EQ(inspector->Place(), "Offset 4 of " + w->windowTitle());
    MainFrame()->Command(CM_INSPECTOR);
    EXPECT_EQ(MainFrame()->DataInspector(), inspector.data()) << "brought up, not opened twice";

    // Ordinary fields: named for the screen reader, read-only and selectable.
    QLineEdit* field = inspector->Field("Signed 32-bit", true);
    EXPECT_EQ(field->accessibleName(), "Signed 32-bit, big-endian");
    EXPECT_TRUE(field->isReadOnly());
    QLineEdit* bits = inspector->Field("Binary");
    bits->selectAll();
    EXPECT_EQ(bits->selectedText(), "00000000");
    MainFrame()->RefreshAllDumps();
    FlushPosted();
    EXPECT_EQ(bits->selectedText(), "00000000") << "a repaint that changes nothing keeps it";

    MainFrame()->close();
    EXPECT_TRUE(WaitFor([&inspector] { return !inspector->isVisible(); }))
        << "it goes with the frame";
    TheFrame.reset();
    EXPECT_TRUE(inspector.isNull());
}

TEST_F(InspectorTest, FollowsTheMarkTheActiveWindowAndEveryRepaint) {
    const std::string path = Dir.Write("first.bin", "ABCDEFGH");
    DumpWindow* first = Open(path);
    first->SubWindow()->resize(640, 300);
    MainFrame()->Command(CM_INSPECTOR);
    EXPECT_EQ(Value("UTF-8 character"), "U+0041 A");
    // A click marks a byte; the inspector follows the repaint.
    const DumpState& s = first->State();
    QTest::mouseClick(first->viewport(), Qt::LeftButton, {},
                      QPoint((s.OffsetDigits + 2 + 3 * 2) * s.CharWidth + 2, s.CharHeight / 2));
    EXPECT_TRUE(Shows("UTF-8 character", "U+0043 C"));
    // The file changes under the mark: Auto-Refresh's repaint shows it.
    WriteAt(path, 2, "\xC3\xA9");
    MainFrame()->RefreshAllDumps();
    EXPECT_TRUE(Shows("UTF-8 character", "U+00E9 é"));
    // The mark at the last byte: a value that needs more shows a dash.
    first->SetMark({7, 1, 0});
    first->viewport()->update();
    EXPECT_TRUE(Shows("Decimal", "72"));
    EXPECT_EQ(Value("Unsigned 16-bit"), QString::fromUtf8(Missing));

    Open(Dir.Write("second.bin", "xyz"));
    EXPECT_TRUE(Shows("UTF-8 character", "U+0078 x"));
    MainFrame()->Client()->setActiveSubWindow(first->SubWindow());
    EXPECT_TRUE(Shows("Decimal", "72"));
    MainFrame()->Client()->closeAllSubWindows();
    EXPECT_TRUE(
        WaitFor([] { return MainFrame()->DataInspector()->Place() == "No file is open."; }));
    EXPECT_EQ(Value("Decimal"), QString::fromUtf8(Missing));
}

TEST_F(InspectorTest, HelpInTheInspectorIsItsOwnTopic) {
    Open(Dir.Write("data.bin", "abc"));
    MainFrame()->Command(CM_INSPECTOR);
    InspectorWindow* inspector = MainFrame()->DataInspector();
    QLineEdit* field = inspector->Field("Octal");
    QTest::keyClick(field, Qt::Key_F1);
    QTest::mouseClick(field, Qt::RightButton);
    QTest::mouseClick(inspector, Qt::RightButton);
    const HelpCall topic{HelpAsked::Topic, HC_INSPECTOR, HelpFileName()};
    EXPECT_EQ(Help.Calls, (std::vector<HelpCall>{topic, topic, topic}));
}

// The first line gives the mark's offset as the window's offset column writes it: in its
// radix, case and number of digits, following the options as they are switched.
TEST_F(InspectorTest, TheOffsetIsWrittenAsTheOffsetColumnWritesIt) {
    const struct {
        std::size_t Size;
        Long Mark;
        bool Hex, Lower;
        const char* Shown;
    } cases[] = {
        {300, 50, false, false, "50"},        {300, 50, true, false, "032"},
        {256, 50, true, false, "32"},         {256, 5, false, false, "5"},
        {70000, 0xABC, true, false, "00ABC"}, {70000, 0xABC, true, true, "00abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        DumpWindow* w = Open(Dir.Write("offsets.bin", std::string(c.Size, 'a')));
        w->SetMark({c.Mark, 1, 0});
        MainFrame()->Command(CM_INSPECTOR);
        InspectorWindow* inspector = MainFrame()->DataInspector();
        ASSERT_NE(inspector, nullptr);
        if (c.Hex)
            MainFrame()->Command(CM_HEXOFFSETS);
        if (c.Lower)
            MainFrame()->Command(CM_LCHEX);
        const QString want = QStringLiteral("Offset %1 of %2").arg(c.Shown, w->windowTitle());
        EXPECT_TRUE(WaitFor([&] { return inspector->Place() == want; }))
            << inspector->Place().toStdString();
        if (c.Lower)
            MainFrame()->Command(CM_LCHEX);
        if (c.Hex)
            MainFrame()->Command(CM_HEXOFFSETS);
        w->SubWindow()->close();
        FlushPosted();
    }
}

namespace {

// The smallest pixel size of the application's font at which the inspector's values are
// taller than room; 0 if they are wider than room first.
int TallerThan(const QRect& room) {
    const QFont font = QApplication::font();
    int found = 0;
    for (int px = 10; px < 200 && found == 0; ++px) {
        QFont f = font;
        f.setPixelSize(px);
        QApplication::setFont(f);
        const QSize hint = InspectorWindow(MainFrame()).sizeHint();
        if (hint.width() > room.width() - 50) // a scroll bar and borders beside
            break;
        if (hint.height() > room.height())
            found = px;
    }
    QApplication::setFont(font);
    return found;
}

} // namespace

// On a screen too small for all its values (a large scale factor or font) the inspector
// stays whole on the screen and scrolls them, down only; where the screen has room it
// shows them all without a scroll bar.
TEST_F(InspectorTest, StaysOnTheScreenAndScrollsWhatDoesNotFit) {
    const QFont font = QApplication::font();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const int tall = TallerThan(room);
    if (tall == 0)
        GTEST_SKIP() << "the values grow wider than the screen before they grow taller";
    const std::string last = InspectBytes(nullptr, 0).back().Name;
    const struct {
        const char* Name;
        int PixelSize; // of the application's font; 0 for the desktop's own
        bool Scrolls;
    } cases[] = {{"the desktop's font", 0, false}, {"a font too tall for the screen", tall, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.PixelSize) {
            QFont large = font;
            large.setPixelSize(c.PixelSize);
            QApplication::setFont(large);
        }
        // A long name, of wide letters, must not widen the values either.
        const std::string name = std::string(120, 'W') + ".bin";
        DumpWindow* w = Open(Dir.Write(name, "abcdefgh"));
        // Far to the right and low, where the inspector would go off the screen beside it.
        MainFrame()->move(room.right() - MainFrame()->width() / 2, room.center().y());
        MainFrame()->Command(CM_INSPECTOR);
        InspectorWindow* inspector = MainFrame()->DataInspector();
        ASSERT_NE(inspector, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(inspector));
        FlushPosted();
        const QRect placed = inspector->frameGeometry();
        EXPECT_TRUE(room.contains(placed)) << placed.x() << "," << placed.y() << " "
                                           << placed.width() << "x" << placed.height();
        auto* area = inspector->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        // The values fit across, beside the scroll bar when they scroll down.
        EXPECT_EQ(area->verticalScrollBar()->maximum() > 0, c.Scrolls);
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(inspector->Place(), "Offset 0 of " + w->windowTitle()) << "whole, though elided";
        // Every value can be brought into view.
        QLineEdit* field = inspector->Field(QString::fromLatin1(last));
        area->ensureWidgetVisible(field);
        FlushPosted();
        EXPECT_FALSE(field->visibleRegion().isEmpty());
        delete inspector;
        QApplication::setFont(font);
        MainFrame()->Client()->closeAllSubWindows();
        FlushPosted();
    }
}
