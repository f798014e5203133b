#pragma once
// The program's commands, one row each: the id, the menu text with the key it shows, the
// rules that gray and check its item, and its handler. The menu bar, every item's state
// and the keys of the dump windows are derived from this one table, so a key never does
// what its grayed item would not.

#include "platform/MenuTemplate.h"

#include <Qt>
#include <concepts>
#include <vector>

class DumpFrame;
class DumpWindow;
class ViewOptions;

// The titles of the popups that other parts of the frame add items to: the recent files
// go at the end of File, the open windows at the end of Window.
inline constexpr char FilePopup[] = "&File";
inline constexpr char WindowPopup[] = "&Window";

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
// A command for one file: it goes to the active dump window, and its item is grayed while
// no window is open.
using WindowHandler = void (*)(DumpFrame& frame, DumpWindow& active);

struct CommandRow;

// What a command does: one handler, the frame's or a window's, chosen by the handler's
// own parameters. There is no empty one, so a row without a handler does not compile,
// and a row has room for one only.
class CommandHandler {
public:
    template <std::convertible_to<FrameHandler> H>
    constexpr CommandHandler(H handler) : OnFrame(handler) {}
    template <std::convertible_to<WindowHandler> H>
    constexpr CommandHandler(H handler) : OnWindow(handler) {}

    bool ActsOnWindow() const { return OnWindow != nullptr; }
    // False only for a handler made from a null pointer, and for a separator's.
    explicit operator bool() const { return OnFrame || OnWindow; }
    // A window's handler runs only while there is an active window.
    void operator()(DumpFrame& frame, DumpWindow* active) const {
        if (OnFrame)
            OnFrame(frame);
        else if (OnWindow && active)
            OnWindow(frame, *active);
    }

private:
    friend CommandRow Separator();
    constexpr CommandHandler() = default;

    FrameHandler OnFrame = nullptr;
    WindowHandler OnWindow = nullptr;
};

struct CommandRow {
    int Id = 0;                    // 0 for a separator
    const char* Text = nullptr;    // "&" marks the mnemonic; after a tab, the key
    CommandRule Enabled = nullptr; // null: always enabled, but see IsRowEnabled
    CommandRule Checked = nullptr; // null: not a check item
    CommandHandler Run;
    // The key acts with Shift held as well, as the movement keys do and as F4 goes on to
    // the next difference.
    bool AnyShift = false;
};

// The line between groups of items.
inline CommandRow Separator() {
    return {.Run = CommandHandler()};
}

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

// Whether the row's item is enabled now: its rule allows it, and a command for a window
// has one open.
bool IsRowEnabled(const CommandRow& row, const CommandState& state);

// Whether the command may run now. Ids the table does not hold (the recent files) are
// always enabled; a command in a grayed popup is not.
bool IsEnabled(const CommandTable& table, int id, const CommandState& state);

// The command a key pressed in a dump window asks for: the first row, in table order,
// whose key it is and which is enabled now; 0 for none. Ctrl does not change a key whose
// text has none (Ctrl+Home is Home), and Shift does not change the keys that act with
// Shift held as well.
int CommandForKey(const CommandTable& table, int key, Qt::KeyboardModifiers modifiers,
                  const CommandState& state);
