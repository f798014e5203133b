#include "platform/OuterGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(FittedInto, MovesAndCutsARectangleIntoTheRoom) {
    const QRect room(0, 30, 800, 570); // below a panel
    const struct {
        const char* Name;
        QRect Rect, Fitted;
    } cases[] = {
        {"inside", QRect(100, 100, 300, 200), QRect(100, 100, 300, 200)},
        {"over the right edge", QRect(700, 100, 300, 200), QRect(500, 100, 300, 200)},
        {"over the bottom edge", QRect(100, 500, 300, 200), QRect(100, 400, 300, 200)},
        {"above and left", QRect(-50, 0, 300, 200), QRect(0, 30, 300, 200)},
        {"taller than the room", QRect(100, 346, 530, 700), QRect(100, 30, 530, 570)},
        {"larger both ways", QRect(-10, -10, 1000, 1000), QRect(0, 30, 800, 570)},
        {"exactly the room", room, room},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FittedInto(c.Rect, room), c.Fitted) << c.Name;
}

// A scrolling window put partly off the screen lands whole on it, its inside as large as
// asked where there is room, once its frame is known too; where the screen is too low, it
// is cut to the screen's height and takes the scroll bar's width more across.
TEST(OuterGeometry, AScrollingWindowIsPlacedWholeOnTheScreen) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* Name;
        QSize Inner;
        bool Cut;
    } cases[] = {{"room enough", QSize(300, 200), false},
                 {"taller than the screen", QSize(300, room.height() + 100), true}};
    for (const auto& c : cases) {
        QWidget window(nullptr, Qt::Tool);
        window.setMinimumSize(50, 50);
        PlaceScrolling(&window, QPoint(room.right() - 100, room.bottom() - 100), c.Inner, 17);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << c.Name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return room.contains(window.frameGeometry()); }))
            << c.Name;
        if (c.Cut) {
            EXPECT_EQ(window.frameGeometry().height(), room.height()) << c.Name;
            EXPECT_EQ(window.width(), c.Inner.width() + 17) << c.Name;
        } else {
            EXPECT_EQ(window.size(), c.Inner) << c.Name;
        }
    }
}
