/*
 * Tests key lookup and graying against the frame's real table, with hand-made states in place of
 * open windows. A change to a menu text or a rule can therefore fail here without any change to
 * the lookup code.
 */
#include "app/CommandTable.h"
#include "app/DumpFrame.h"
#include "core/CommandIds.h"
#include "view/ViewOptions.h"

#include <QKeySequence>
#include <gtest/gtest.h>

namespace {

// The parts of the state that the key cases vary; the rest is fixed in KeyCommand.
struct Situation {
    bool CanFindAgain = false;
    bool DiffActive = false;
    bool StayTiled = false;
};

// Reads the key with the same Qt parser as the menu texts, then looks it up as if one dump window
// were open.
int KeyCommand(const char* key, const Situation& s) {
    ViewOptions options;
    options.StayTiled = s.StayTiled;
    // The count of 1 opens the rules that need a window, though Active stays null. The state
    // points at the local options, which outlive the call.
    const CommandState state{1, nullptr, s.CanFindAgain, s.DiffActive, &options};
    const QKeyCombination k = QKeySequence::fromString(QString::fromLatin1(key))[0];
    return CommandForKey(DumpFrame::Table(), k.key(), k.keyboardModifiers(), state);
}

} // namespace

// A dump window's keys come from the menu texts, and act only while their item is
// enabled.
TEST(CommandTable, KeysOfTheMenusInADumpWindow) {
    // Fields left out are false, so "found" can find again but compares nothing.
    const Situation idle, found{true}, comparing{true, true}, tiled{false, false, true};
    const struct {
        const char* key;
        Situation state;
        int command;
    } cases[] = {
        {"F1", idle, CM_HELPINDEX},
        {"F3", found, CM_FINDAGAIN},
        {"Ctrl+F3", found, CM_FINDAGAIN},
        {"Shift+F3", found, CM_REVERSEFIND},
        {"F3", idle, 0}, // before any Find
        {"Shift+F3", idle, 0},
        {"F4", comparing, CM_NEXTDIFF},
        // Shift+F4 goes on with a comparison before it would tile.
        {"Shift+F4", comparing, CM_NEXTDIFF},
        {"F4", found, 0},
        {"Shift+F4", found, CM_TILECHILDREN},
        {"Shift+F4", tiled, 0},
        {"Shift+F5", idle, CM_CASCADECHILDREN},
        {"Shift+F5", tiled, 0},
        {"F5", idle, 0},
        {"Home", idle, CM_BEGINNING},
        {"Shift+Home", idle, CM_BEGINNING},
        {"Ctrl+End", idle, CM_END},
        {"Alt+F4", idle, CM_EXIT},
        {"A", idle, 0},
        // A key shown with Ctrl needs it.
        {"Ctrl+A", idle, CM_SELECTALL},
        {"Shift+A", idle, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyCommand(c.key, c.state), c.command) << c.key;
}

// The second list includes a recent-file id, which is enabled because the table has no row for it.
TEST(CommandTable, MenusWithoutAWindowGrayWhatNeedsOne) {
    ViewOptions options;
    const CommandState none{0, nullptr, false, false, &options};
    const CommandTable& table = DumpFrame::Table();
    for (int id : {CM_INFO, CM_PRINT, CM_FIND, CM_GOTO, CM_BEGINNING, CM_SYSTEMFONT})
        EXPECT_FALSE(IsEnabled(table, id, none)) << id;
    for (int id : {CM_OPEN, CM_EXIT, CM_HEXOFFSETS, CM_PREFERENCES, CM_ABOUT, CM_RECENTFIRST})
        EXPECT_TRUE(IsEnabled(table, id, none)) << id;
    // The contrast: with a count of 1, the command grayed above answers to its key.
    EXPECT_EQ(KeyCommand("Home", {}), CM_BEGINNING);
}
