#pragma once

#include "core/CommandIds.h"

// The three fonts a dump can be shown in. They live for the whole run.
enum class FontHandle { System, Courier, Terminal };

// One of the three font choices of the Options menu, copied by value.
struct FontChoice {
    int MenuId = CM_SYSTEMFONT;
    FontHandle Font = FontHandle::System;
    bool IsAnsi = true;
};

// The choice for a font command (301, 302 or 303); any other value gives 301.
FontChoice FontChoiceFor(int menuId);
// The choice a profile Font value stands for: 1 Courier, 2 Terminal, anything else System.
FontChoice FontChoiceForProfile(long value);
// The profile's Font value for a choice: 0 System, 1 Courier, 2 Terminal.
int ProfileFontValue(const FontChoice& choice);
