/*
 * Checks Menu against a small table of two popups: first lookups and changes by id and title, then
 * what happens when items are chosen. The bar is declared before the menu in each test, so it
 * outlives the menu built on it.
 */
#include "platform/Menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// The entry with id 0 becomes a separator, so its null text is never read. The tab in the second
// text shows that Text gives back the table's form unchanged.
const std::vector<PopupTemplate> Table = {
    {"&File", {{1, "&One"}, {0, nullptr}, {2, "&Two\tF2"}}},
    {"&Other", {{3, "&Three"}}},
};
}

TEST(Menu, AddressesItemsByCommandIdAndPopupsByTitle) {
    QMenuBar bar;
    Menu menu(&bar, Table);
    // Every item starts enabled and unchecked; the program sets the rest.
    EXPECT_TRUE(menu.IsEnabled(2));
    EXPECT_FALSE(menu.IsChecked(2));
    menu.Enable(2, false);
    menu.Check(2, true);
    EXPECT_TRUE(menu.IsEnabled(1));
    EXPECT_FALSE(menu.IsEnabled(2));
    EXPECT_TRUE(menu.IsChecked(2));
    EXPECT_FALSE(menu.IsChecked(1));
    EXPECT_FALSE(menu.Item(1)->isCheckable()); // no empty box beside unchecked items
    EXPECT_TRUE(menu.IsPopupEnabled("&Other"));
    menu.EnablePopup("&Other", false);
    EXPECT_FALSE(menu.IsPopupEnabled("&Other"));
    EXPECT_TRUE(menu.IsPopupEnabled("&File"));
    EXPECT_EQ(menu.Popup("&Missing"), nullptr);
    EXPECT_FALSE(menu.IsPopupEnabled("&Missing"));
    EXPECT_EQ(menu.Text(2), "&Two\tF2");
    menu.Append("&File", 150, "/tmp/a");
    EXPECT_EQ(menu.Text(150), "/tmp/a");
    // An appended item lands at the end of the popup, after those from the table.
    EXPECT_EQ(menu.Popup("&File")->actions().last(), menu.Item(150));
    menu.Delete(150);
    EXPECT_EQ(menu.Item(150), nullptr);
    EXPECT_EQ(menu.Text(150), QString());
}

TEST(Menu, ChoosingAnItemLeavesItsMarkToTheProgram) {
    QMenuBar bar;
    Menu menu(&bar, Table);
    QSignalSpy spy(&menu, &Menu::Command);
    menu.Check(2, true);
    // Item 2 is checkable while marked, so Qt clears its mark here and the menu sets it again;
    // item 1 is not checkable and has no mark to lose.
    menu.Item(2)->trigger();
    menu.Item(1)->trigger();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toInt(), 2);
    EXPECT_TRUE(menu.IsChecked(2));
    EXPECT_FALSE(menu.IsChecked(1));
}
