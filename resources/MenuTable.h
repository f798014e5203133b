#pragma once
// The program's menu bar: five popups with their items, texts and initial states.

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

// Popup positions in the menu bar.
enum PopupIndex : int {
    POPUP_FILE = 0,
    POPUP_SEARCH = 1,
    POPUP_OPTIONS = 2,
    POPUP_WINDOW = 3,
    POPUP_HELP = 4
};

const std::vector<PopupTemplate>& MainMenu();
