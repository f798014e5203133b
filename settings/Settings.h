#pragma once
// The start-up settings kept in the profile "Hexlark.ini": the options of KeptOptions, in
// the order its table gives, and the recent files.

#include "settings/IniProfile.h"
#include "view/OptionValues.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ProfileKeys {
inline constexpr std::string_view Section = "Hexlark";
// The recent files are "File0" to "File7".
std::string File(int index);
} // namespace ProfileKeys

// What the settings load applies, in the form the profile gives it: every kept option,
// with its default where the key is missing or unusable.
struct ProfileSettings {
    OptionValues Options;
    std::vector<std::string> RecentFiles; // File0 first, at most eight
};

// What Save in the Preferences dialog writes: the options chosen there, and each number
// exactly as it was typed, by its key.
struct StoredPreferences {
    OptionValues Options;
    std::map<std::string_view, std::string> Typed;
};

// Sets the keys of the options in Preferences in memory, in the table's order.
void StorePreferences(IniProfile& profile, const StoredPreferences& preferences);
// Writes them into the profile file at path, keeping everything else in it. False when the
// file could not be written; the old file is then whole.
bool SavePreferences(const std::string& path, const StoredPreferences& preferences);

// Writes a flag that has no place in Preferences into the profile file at path, keeping
// everything else in it: the menu item that switches it keeps it. False when the file
// could not be written; the old file is then whole.
bool SaveFlag(const std::string& path, std::string_view key, bool on);
// Writes one kept name at once, as its command chooses it.
bool SaveText(const std::string& path, std::string_view key, const std::string& value);

// Every setting the profile holds, with its default where the key is missing or unusable.
ProfileSettings ReadSettings(const IniProfile& profile);

// The recent-file keys for the list, in memory: File0 up to the last entry that can be
// stored, and the keys after it up to File7 removed, so that the profile holds exactly
// the list. Entries that cannot be stored (empty, too long, with a line break) are left
// out and the later ones move up.
void StoreRecentFiles(IniProfile& profile, const std::vector<std::string>& recentFiles);

// Writes the list into the profile file at path at program exit, keeping everything else
// in it. An empty list writes nothing. False when the file could not be written; the old
// file is then whole.
bool SaveRecentFiles(const std::string& path, const std::vector<std::string>& recentFiles);

// Where the profile lives: $XDG_CONFIG_HOME/hexlark/Hexlark.ini, or with no usable
// XDG_CONFIG_HOME, ~/.config/hexlark/Hexlark.ini. Empty when there is no home either.
std::string ProfilePath();
// The same from given values of XDG_CONFIG_HOME and HOME (null when unset).
std::string ProfilePathFrom(const char* xdgConfigHome, const char* home);
