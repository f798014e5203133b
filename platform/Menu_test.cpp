/*
 * Builds a menu from a small table and checks the calls by id, and that choosing an item reports
 * its id without changing its mark.
 */
#include "platform/Menu.h"

#include <QAction>
#include <QMenuBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// Item 2 starts both greyed and checked, and the second popup starts greyed, so each initial flag
// is covered.
const std::vector<PopupTemplate> Table = {
    {"&File", MF_ENABLED, {{1, "&One"}, {0, nullptr}, {2, "&Two\tF2", MF_GRAYED | MF_CHECKED}}},
    {"&Other", MF_GRAYED, {{3, "&Three"}}},
};
}

TEST(Menu, AddressesItemsByCommandId) {
    QMenuBar bar;
    Menu menu(&bar, Table);
    EXPECT_TRUE(menu.IsEnabled(1));
    EXPECT_FALSE(menu.IsEnabled(2));
    EXPECT_TRUE(menu.IsChecked(2));
    EXPECT_FALSE(menu.IsChecked(1));
    EXPECT_FALSE(menu.Item(1)->isCheckable()); // no empty box beside unchecked items
    EXPECT_FALSE(menu.IsPopupEnabled(1));
    EXPECT_EQ(menu.Text(2), "&Two\tF2");
    menu.Append(0, 150, "/tmp/a");
    EXPECT_EQ(menu.Text(150), "/tmp/a");
    menu.Delete(150);
    EXPECT_EQ(menu.Item(150), nullptr);
    EXPECT_EQ(menu.Text(150), QString());
}

TEST(Menu, ChoosingAnItemLeavesItsMarkToTheProgram) {
    QMenuBar bar;
    Menu menu(&bar, Table);
    QSignalSpy spy(&menu, &Menu::Command);
    // A disabled action ignores trigger(), so item 2 must be enabled first.
    menu.Enable(2, true);
    menu.Item(2)->trigger();
    menu.Item(1)->trigger();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toInt(), 2);
    // Qt flips a checkable action when it is triggered; the mark is still there only because Menu
    // flips it back.
    EXPECT_TRUE(menu.IsChecked(2));
    EXPECT_FALSE(menu.IsChecked(1));
}
