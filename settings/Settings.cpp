#include "settings/Settings.h"

#include "core/File.h"
#include "settings/KeptOptions.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

using namespace ProfileKeys;

// The profile's numbers are unsigned 16-bit. Values beyond the range are held at its ends
// rather than wrapped, so 70000 reads as 65535, not 4464, and -1 as 0.
unsigned Unsigned16(long value, std::uint16_t minimum) {
    return static_cast<unsigned>(std::max<long>(std::clamp(value, 0L, 65535L), minimum));
}

// The value a missing or unusable key stands for.
long DefaultOf(const KeptOption& option) {
    if (const auto* number = std::get_if<KeptNumber>(&option.Kind))
        return number->Default;
    if (const auto* flag = std::get_if<KeptFlag>(&option.Kind))
        return flag->Default ? 1 : 0;
    return 0;
}

// The text Save in Preferences writes for the option.
std::string StoredText(const KeptOption& option, const StoredPreferences& p) {
    if (const auto* font = std::get_if<KeptFont>(&option.Kind))
        return std::to_string(ProfileFontValue(p.Options.*font->Member));
    if (std::holds_alternative<KeptNumber>(option.Kind))
        return p.Typed.at(option.Key);
    return std::get<KeptFlag>(option.Kind).Member.Get(p.Options) ? "1" : "0";
}

// A path that can name a file and be written back unchanged.
bool UsablePath(std::string_view path) {
    return !path.empty() && path.size() <= MaxPathLength &&
           path.find_first_of(std::string_view("\r\n\0", 3)) == path.npos;
}

// A kept name as read: one that could not have been written is no name.
std::string KeptName(std::string name) {
    constexpr std::size_t MaxName = 64;
    if (name.size() > MaxName || name.find_first_of(std::string_view("\r\n\0", 3)) != name.npos)
        return {};
    return name;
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

ProfileSettings ReadSettings(const IniProfile& profile) {
    OptionValues options;
    for (const KeptOption& option : KeptOptions()) {
        if (const auto* text = std::get_if<KeptText>(&option.Kind)) {
            options.*text->Member = KeptName(profile.GetString(Section, option.Key, ""));
            continue;
        }
        const long value = profile.GetInt(Section, option.Key, DefaultOf(option));
        if (const auto* font = std::get_if<KeptFont>(&option.Kind))
            options.*font->Member = FontChoiceForProfile(value);
        else if (const auto* number = std::get_if<KeptNumber>(&option.Kind))
            options.*number->Member = Unsigned16(value, number->Minimum);
        else
            std::get<KeptFlag>(option.Kind).Member.Set(options, value != 0);
    }
    return {std::move(options), ReadRecentFiles(profile)};
}

void StorePreferences(IniProfile& profile, const StoredPreferences& preferences) {
    for (const KeptOption& option : KeptOptions())
        if (InPreferences(option))
            profile.Set(Section, option.Key, StoredText(option, preferences));
}

bool SavePreferences(const std::string& path, const StoredPreferences& preferences) {
    IniProfile profile = IniProfile::Load(path);
    StorePreferences(profile, preferences);
    return profile.Save(path);
}

bool SaveFlag(const std::string& path, std::string_view key, bool on) {
    IniProfile profile = IniProfile::Load(path);
    profile.Set(Section, key, on ? "1" : "0");
    return profile.Save(path);
}

bool SaveText(const std::string& path, std::string_view key, const std::string& value) {
    IniProfile profile = IniProfile::Load(path);
    profile.Set(Section, key, value);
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
