#include "settings/Settings.h"

#include "core/File.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

using namespace ProfileKeys;

// The profile's numbers are unsigned 16-bit. Values beyond the range are held at its ends
// rather than wrapped, so 70000 reads as 65535, not 4464, and -1 as 0.
std::uint16_t ReadUnsigned16(const IniProfile& profile, std::string_view key, long def,
                             std::uint16_t minimum) {
    long value = std::clamp(profile.GetInt(Section, key, def), 0L, 65535L);
    return static_cast<std::uint16_t>(std::max<long>(value, minimum));
}

// A path that can name a file and be written back unchanged.
bool UsablePath(std::string_view path) {
    return !path.empty() && path.size() <= MaxPathLength &&
           path.find_first_of(std::string_view("\r\n\0", 3)) == path.npos;
}

std::vector<std::string> ReadRecentFiles(const IniProfile& profile) {
    std::vector<std::string> files;
    for (int i = 0; i < MaxRecent; ++i) {
        std::string path = profile.GetString(Section, File(i), "");
        // The list ends at the first missing or unusable entry; later keys are ignored.
        if (!UsablePath(path))
            break;
        files.push_back(std::move(path));
    }
    return files;
}

} // namespace

std::string ProfileKeys::File(int index) {
    return "File" + std::to_string(index);
}

bool ProfileFlag(const IniProfile& profile, std::string_view key) {
    return profile.GetInt(Section, key, 0) != 0;
}

ProfileSettings ReadSettings(const IniProfile& profile) {
    ProfileSettings s;
    s.DefaultFont = FontChoiceForProfile(profile.GetInt(Section, Font, 0));
    s.HexOffsets = ProfileFlag(profile, HexOffsets);
    s.LCHex = ProfileFlag(profile, LCHex);
    s.StayTiled = ProfileFlag(profile, StayTiled);
    s.MultiScroll = ProfileFlag(profile, MultiScroll);
    s.Capture = ReadUnsigned16(profile, Capture, DefaultCapture, MinCapture);
    s.Interval = ReadUnsigned16(profile, Interval, DefaultInterval, MinInterval);
    s.AutoRefresh = ProfileFlag(profile, AutoRefresh);
    s.FillWindow = ProfileFlag(profile, FillWindow);
    s.HighlightChanges = ProfileFlag(profile, HighlightChanges);
    s.FollowEnd = ProfileFlag(profile, FollowEnd);
    s.RecentFiles = ReadRecentFiles(profile);
    s.HighlightMatches = profile.GetInt(Section, HighlightMatches, 1) != 0;
    return s;
}

void StorePreferences(IniProfile& profile, const StoredPreferences& p) {
    const auto flag = [&](std::string_view key, bool on) {
        profile.Set(Section, key, on ? "1" : "0");
    };
    profile.Set(Section, Font, std::to_string(p.Font));
    flag(HexOffsets, p.HexOffsets);
    flag(LCHex, p.LCHex);
    flag(StayTiled, p.StayTiled);
    flag(MultiScroll, p.MultiScroll);
    flag(AutoRefresh, p.AutoRefresh);
    flag(FillWindow, p.FillWindow);
    profile.Set(Section, Interval, p.Interval);
    profile.Set(Section, Capture, p.Capture);
    flag(HighlightChanges, p.HighlightChanges);
    flag(FollowEnd, p.FollowEnd);
}

bool SavePreferences(const std::string& path, const StoredPreferences& preferences) {
    IniProfile profile = IniProfile::Load(path);
    StorePreferences(profile, preferences);
    return profile.Save(path);
}

bool SaveHighlightMatches(const std::string& path, bool on) {
    IniProfile profile = IniProfile::Load(path);
    profile.Set(Section, HighlightMatches, on ? "1" : "0");
    return profile.Save(path);
}

void StoreRecentFiles(IniProfile& profile, const std::vector<std::string>& recentFiles) {
    int stored = 0;
    for (const std::string& path : recentFiles)
        if (stored < MaxRecent && UsablePath(path) && profile.Set(Section, File(stored), path))
            ++stored;
    // Keys past the list would come back at the next start once the list grows into them.
    for (int i = stored; i < MaxRecent; ++i)
        profile.Remove(Section, File(i));
}

bool SaveRecentFiles(const std::string& path, const std::vector<std::string>& recentFiles) {
    if (recentFiles.empty())
        return true;
    // Read afresh: the Preferences dialog, or another copy of the program, may have
    // written the file since start-up.
    IniProfile profile = IniProfile::Load(path);
    StoreRecentFiles(profile, recentFiles);
    return profile.Save(path);
}

std::string ProfilePathFrom(const char* xdgConfigHome, const char* home) {
    std::string folder;
    // Only an absolute XDG_CONFIG_HOME counts; a relative one would put the profile
    // wherever the program happened to be started.
    if (xdgConfigHome && xdgConfigHome[0] == '/')
        folder = xdgConfigHome;
    else if (home && home[0] == '/')
        folder = std::string(home) + "/.config";
    else
        return {};
    return folder + "/hexlark/Hexlark.ini";
}

std::string ProfilePath() {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return ProfilePathFrom(std::getenv("XDG_CONFIG_HOME"), home);
}
