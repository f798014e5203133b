#pragma once
// The start-up settings kept in the profile "Hexlark.ini": the default font, the options,
// the Differences capture range, the Auto-Refresh interval, the recent files and, after
// them, the options added since: Highlight Changes, Follow End of File and Highlight All
// Matches.

#include "core/CaptureLimits.h"
#include "core/FontChoice.h"
#include "settings/IniProfile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ProfileKeys {
inline constexpr std::string_view Section = "Hexlark";
inline constexpr std::string_view Font = "Font";
inline constexpr std::string_view HexOffsets = "HexOffsets";
inline constexpr std::string_view LCHex = "LCHex";
inline constexpr std::string_view StayTiled = "StayTiled";
inline constexpr std::string_view MultiScroll = "MultiScroll";
inline constexpr std::string_view Capture = "Capture";
inline constexpr std::string_view Interval = "Interval";
inline constexpr std::string_view AutoRefresh = "AutoRefresh";
inline constexpr std::string_view FillWindow = "FillWindow";
// Kept after the keys above, which stay as they were.
inline constexpr std::string_view HighlightChanges = "HighlightChanges";
inline constexpr std::string_view FollowEnd = "FollowEnd";
inline constexpr std::string_view HighlightMatches = "HighlightMatches";
// The recent files are "File0" to "File7".
std::string File(int index);
} // namespace ProfileKeys

inline constexpr std::uint16_t DefaultInterval = 5000;
inline constexpr std::uint16_t MinInterval = 50;

// What the settings load applies, in the form the profile gives it. Each flag that is set
// is switched on through its option's menu command.
struct ProfileSettings {
    FontChoice DefaultFont;
    bool HexOffsets = false;
    bool LCHex = false;
    bool StayTiled = false;
    bool MultiScroll = false;
    bool AutoRefresh = false;
    bool FillWindow = false;
    bool HighlightChanges = false;
    bool FollowEnd = false;
    std::uint16_t Capture = DefaultCapture;
    std::uint16_t Interval = DefaultInterval;
    std::vector<std::string> RecentFiles; // File0 first, at most eight
    bool HighlightMatches = true;         // on unless the profile says 0
};

// What Save in the Preferences dialog writes: every option key, the two numbers exactly as
// they were typed.
struct StoredPreferences {
    int Font = 0; // the profile's Font value
    bool HexOffsets = false;
    bool LCHex = false;
    bool StayTiled = false;
    bool MultiScroll = false;
    bool AutoRefresh = false;
    bool FillWindow = false;
    std::string Interval;
    std::string Capture;
    bool HighlightChanges = false;
    bool FollowEnd = false;
};

// Sets the option keys in memory, in the order the profile lists them, the two numbers
// after the first six flags and the later options after them.
void StorePreferences(IniProfile& profile, const StoredPreferences& preferences);
// Writes them into the profile file at path, keeping everything else in it. False when the
// file could not be written; the old file is then whole.
bool SavePreferences(const std::string& path, const StoredPreferences& preferences);

// Writes Highlight All Matches into the profile file at path, keeping everything else in
// it. The option has no place in Preferences: the menu item that switches it keeps it.
// False when the file could not be written; the old file is then whole.
bool SaveHighlightMatches(const std::string& path, bool on);

// Whether the key reads as a non-zero integer (missing: off).
bool ProfileFlag(const IniProfile& profile, std::string_view key);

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
