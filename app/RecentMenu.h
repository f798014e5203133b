#pragma once
// Shows the recent-files list at the end of the File popup: a separator that comes with
// the first entry, then one item per path from 150 on, the most recent first.

class Menu;
class RecentList;

class RecentMenu {
public:
    explicit RecentMenu(Menu& menu) : Items(menu) {}
    // Replaces the items shown with the list as it is now.
    void Show(const RecentList& list);

private:
    Menu& Items;
    int Shown = 0;
};
