#pragma once
// The form of a menu table: popups with their items, texts and initial states.

#include <vector>

enum MenuFlags : unsigned { MF_ENABLED = 0x0000, MF_GRAYED = 0x0001, MF_CHECKED = 0x0008 };

struct MenuItemTemplate {
    int Id; // 0 for a separator
    const char* Text;
    unsigned Flags = MF_ENABLED;
};

struct PopupTemplate {
    const char* Text;
    unsigned Flags;
    std::vector<MenuItemTemplate> Items;
};
