#pragma once
// The program's commands, one row each: the id, the menu text with the key it shows, the
// rules that gray and check its item, and its handler. The menu bar, every item's state
// and the keys of the dump windows are derived from this one table, so a key never does
// what its grayed item would not.

#include "platform/MenuTemplate.h"

#include <Qt>
#include <vector>

class DumpFrame;
class DumpWindow;
class ViewOptions;

// Popup positions in the menu bar.
enum PopupIndex : int {
    POPUP_FILE = 0,
    POPUP_EDIT = 1,
    POPUP_SEARCH = 2,
    POPUP_OPTIONS = 3,
    POPUP_WINDOW = 4,
    POPUP_HELP = 5
};

// What the rules read: the frame's state as a command leaves it.
struct CommandState {
    int DumpCount = 0;
    const DumpWindow* Active = nullptr; // the window commands for one file go to
    bool CanFindAgain = false;
    bool DiffActive = false;
    const ViewOptions* Options = nullptr;
};

using CommandRule = bool (*)(const CommandState&);
// A command of the frame itself.
using FrameHandler = void (*)(DumpFrame& frame);
// A command for one file: it goes to the active dump window, and does nothing while none
// is open.
using WindowHandler = void (*)(DumpFrame& frame, DumpWindow& active);

struct CommandRow {
    int Id = 0;                    // 0 for a separator
    const char* Text = nullptr;    // "&" marks the mnemonic; after a tab, the key
    CommandRule Enabled = nullptr; // null: always enabled
    CommandRule Checked = nullptr; // null: not a check item
    FrameHandler OnFrame = nullptr;
    WindowHandler OnWindow = nullptr;
    // The key acts with Shift held as well, as the movement keys do and as F4 goes on to
    // the next difference.
    bool AnyShift = false;
};

struct CommandPopup {
    const char* Text;
    CommandRule Enabled; // null: always enabled
    std::vector<CommandRow> Rows;
};

using CommandTable = std::vector<CommandPopup>;

// The menu bar as the menu builder takes it, every item enabled and unchecked; the
// frame's UpdateMenus then applies the rules.
std::vector<PopupTemplate> MenuOf(const CommandTable& table);

// The row of a command; null for an id the table does not hold.
const CommandRow* RowOf(const CommandTable& table, int id);

// Whether the command may run now. Ids the table does not hold (the recent files) are
// always enabled; a command in a grayed popup is not.
bool IsEnabled(const CommandTable& table, int id, const CommandState& state);

// The command a key pressed in a dump window asks for: the first row, in table order,
// whose key it is and which is enabled now; 0 for none. Ctrl does not change a key whose
// text has none (Ctrl+Home is Home), and Shift does not change the keys that act with
// Shift held as well.
int CommandForKey(const CommandTable& table, int key, Qt::KeyboardModifiers modifiers,
                  const CommandState& state);
