#pragma once
// The options the profile keeps, one row each, in the order Save in Preferences writes
// them: the key, the member of OptionValues, the command that switches a flag, the
// control in Preferences and the default. Reading the profile, saving Preferences, the
// start and the Preferences dialog all go through the rows, so an option is its member,
// its row here and, for its menu item, its row in the command table.

#include "view/OptionValues.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

// The font of new windows, kept as the profile's Font number; Preferences has a radio
// button for each of the three font commands.
struct KeptFont {
    struct Choice {
        int Command;
        int Control;
    };
    FontChoice OptionValues::*Member;
    Choice Choices[3];
};

// A number of 0 to 65535, read as at least Minimum and written exactly as it was typed
// in Preferences.
struct KeptNumber {
    unsigned OptionValues::*Member;
    int Control; // its field in Preferences
    std::uint16_t Default;
    std::uint16_t Minimum;
    const char* OutOfRange; // what Preferences says of a value below Minimum or past 65535
};

// How a flag is reached in the values: most are a member, Multi-Scroll is inside Multi.
struct FlagAccess {
    bool (*Get)(const OptionValues& values);
    void (*Set)(OptionValues& values, bool on);
};

// A flag, switched by its menu command. One with a check box in Preferences is kept by
// Save there and switched on at start through its command, so its mark and side effects
// come out as a menu choice would make them. One without is kept at once by its command
// and taken as read at start, where running the command would write the profile.
struct KeptFlag {
    FlagAccess Member;
    int Command;
    int Control; // its check box in Preferences; 0 for none
    bool Default = false;
};

// A name, kept at once by the command that chooses it and taken as read at start; empty
// for none. Preferences has no control for it.
struct KeptText {
    std::string OptionValues::*Member;
};

struct KeptOption {
    std::string_view Key;
    std::variant<KeptFont, KeptNumber, KeptFlag, KeptText> Kind;
};

std::span<const KeptOption> KeptOptions();

// The row of a kept text; null for a member no row keeps.
const KeptOption* OptionKeeping(std::string OptionValues::*member);
// Whether Save in Preferences writes the option.
bool InPreferences(const KeptOption& option);
// The flag's row for the command that switches it; null for any other command.
const KeptOption* OptionSwitchedBy(int command);

// Takes the values read from the profile into the running ones as the start does: the
// font, the numbers and the flags kept by their commands as read; the flags that their
// commands switch on go off, for SwitchedOnAtStart to switch.
void TakeAtStart(const OptionValues& read, OptionValues& running);
// The commands that switch on, in the table's order, the flags read as on that the start
// switches through their commands.
std::vector<int> SwitchedOnAtStart(const OptionValues& read);
