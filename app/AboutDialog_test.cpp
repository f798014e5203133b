/*
 * Tests the About box in three situations: ticked by hand and repainted, opened modally through
 * the menu command, and built while no timer is to be had. The direction of the eyes is read from
 * pixels of Picture(), so the tests need no access to the box's phase flags.
 */
#include "app/AboutDialog.h"
#include "app/AboutDialogTable.h"
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "core/HexlarkVersion.h"
#include "platform/WindowTimer.h"
#include "resources/IconPupils.h"
#include "tests/AppFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

using AboutDialogTest = AppFixture;

// Whether the picture's eyes look right: the pupils' squares are black at the right.
bool EyesRight(const QImage& picture) {
    // The mask drops the alpha byte, which pixel() returns above the 24 bits of colour.
    const auto colour = [&](const PupilSquare& s) {
        return picture.pixel(s.X, s.Y) & 0xFFFFFF;
    };
    // Both pupils must be drawn in the new place and wiped from the old one, so a picture with
    // four pupils does not count as looking right.
    const bool right =
        colour(PupilsLookingRight[0]) == PupilRgb && colour(PupilsLookingRight[1]) == PupilRgb &&
        colour(PupilsLookingLeft[0]) == EyeWhiteRgb && colour(PupilsLookingLeft[1]) == EyeWhiteRgb;
    const bool left = colour(PupilsLookingLeft[0]) == PupilRgb &&
                      colour(PupilsLookingLeft[1]) == PupilRgb &&
                      colour(PupilsLookingRight[0]) == EyeWhiteRgb &&
                      colour(PupilsLookingRight[1]) == EyeWhiteRgb;
    // A half-moved pair makes both flags false and is reported here, instead of passing as "not
    // right".
    EXPECT_NE(left, right) << "the eyes look one way or the other";
    return right;
}

} // namespace

TEST_F(AboutDialogTest, EyesGlanceRightAndLeftOnEachTickAndARepaintStartsOver) {
    for (int opening = 0; opening < 2; ++opening) { // twice, the same both times
        QPointer<AboutDialog> box = new AboutDialog(MainFrame());
        box->show();
        EXPECT_TRUE(box->TimerRunning());
        EXPECT_FALSE(EyesRight(box->Picture()));
        // Called directly, so the phase advances without waiting a second for the timer. The
        // repaint inside a tick must leave the phase alone.
        box->TimerTick();
        EXPECT_TRUE(EyesRight(box->Picture()));
        box->TimerTick();
        EXPECT_FALSE(EyesRight(box->Picture()));
        box->TimerTick();
        EXPECT_TRUE(EyesRight(box->Picture()));
        // Covered and uncovered: drawn again looking left, and the next tick looks right.
        const QImage shown = box->grab().toImage();
        // grab() paints outside a tick, and that is what puts the phase back to the start.
        EXPECT_FALSE(EyesRight(box->Picture()));
        // The grab is in device pixels, so the picture's corner at (20, 14) is scaled by the
        // ratio.
        EXPECT_FALSE(EyesRight(
            shown.copy(20 * shown.devicePixelRatio(), 14 * shown.devicePixelRatio(), 32, 32)));
        box->TimerTick();
        EXPECT_TRUE(EyesRight(box->Picture()));
        delete box;
    }
}

TEST_F(AboutDialogTest, TheMenuCommandShowsTheBoxAndLeavesNoTimer) {
    // Compared with the count after the box has closed, so timers the frame already has do not
    // matter.
    const int timersBefore = static_cast<int>(MainFrame()->findChildren<WindowTimer*>().size());
    QString version, notice;
    bool animating = false;
    // Queued before Command, which blocks while the modal box is open: the lambda runs inside the
    // box's event loop, reads it and closes it with Escape. A failed ASSERT_NE leaves only the
    // lambda, not the test.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        version = box->ItemText(ID_ABOUTVERSION);
        notice = box->ItemText(ID_ABOUTNOTICE);
        animating = box->TimerRunning();
        QTest::keyClick(box->windowHandle(), Qt::Key_F1); // help inside the box is the index
        QTest::keyClick(box, Qt::Key_Escape);
    });
    MainFrame()->Command(CM_ABOUT);
    // 0.1.0 shows as "Version 0.1 Release 0".
    EXPECT_EQ(version, QStringLiteral("Hexlark Version %1.%2 Release %3")
                           .arg(HexlarkVersionMajor)
                           .arg(HexlarkVersionMinor)
                           .arg(HexlarkVersionPatch));
    EXPECT_TRUE(notice.contains(QStringLiteral("Copyright \u00a9 the Hexlark authors")));
    EXPECT_TRUE(notice.contains(QStringLiteral("MIT License")));
    EXPECT_TRUE(animating);
    EXPECT_EQ(MainFrame()->findChildren<WindowTimer*>().size(), timersBefore);
    EXPECT_TRUE(WaitFor([this] { return !Help.Calls.empty(); }));
    ASSERT_FALSE(Help.Calls.empty());
    EXPECT_EQ(Help.Calls.back().Asked, HelpAsked::Index);
}

TEST_F(AboutDialogTest, WithoutAFreeTimerTheBoxStillOpens) {
    // Set before the box is built, because the constructor is what asks for the timer.
    Timers().NoneFree = [] {
        return true;
    };
    AboutDialog box(MainFrame());
    Timers() = {};
    EXPECT_FALSE(box.TimerRunning());
    EXPECT_FALSE(EyesRight(box.Picture()));
}
