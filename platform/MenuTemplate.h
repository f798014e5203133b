#pragma once
// The form of a menu table: popups with their items and texts. Every item starts enabled
// and unchecked.

#include <vector>

struct MenuItemTemplate {
    int Id; // 0 for a separator
    const char* Text;
};

struct PopupTemplate {
    const char* Text;
    std::vector<MenuItemTemplate> Items;
};
