#pragma once
// The program's menu bar: five popups with their items, texts and initial states.

#include "platform/MenuTemplate.h"

#include <vector>

// Popup positions in the menu bar.
enum PopupIndex : int {
    POPUP_FILE = 0,
    POPUP_SEARCH = 1,
    POPUP_OPTIONS = 2,
    POPUP_WINDOW = 3,
    POPUP_HELP = 4
};

const std::vector<PopupTemplate>& MainMenu();
