/*
 * Maps menu commands, profile numbers and complete font choices onto each other.
 * FontChoiceForProfile goes through FontChoiceFor, so id, font and character set flag are set
 * together, and unknown input ends at the system font.
 */
#include "core/FontChoice.h"

FontChoice FontChoiceFor(int menuId) {
    switch (menuId) {
    case CM_COURIERFONT: return {CM_COURIERFONT, FontHandle::Courier, true};
    case CM_TERMINALFONT: return {CM_TERMINALFONT, FontHandle::Terminal, false};
    default: return {CM_SYSTEMFONT, FontHandle::System, true};
    }
}

int ProfileFontValue(const FontChoice& choice) {
    switch (choice.MenuId) {
    case CM_COURIERFONT: return 1;
    case CM_TERMINALFONT: return 2;
    default: return 0;
    }
}

FontChoice FontChoiceForProfile(long value) {
    switch (value) {
    case 1: return FontChoiceFor(CM_COURIERFONT);
    case 2: return FontChoiceFor(CM_TERMINALFONT);
    default: return FontChoiceFor(CM_SYSTEMFONT);
    }
}
