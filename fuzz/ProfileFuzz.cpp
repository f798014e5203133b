// The profile reader and writer on any bytes: reading never fails, and a key that is set
// reads back as set, one that is removed reads as missing, and nothing else changes.
#include "settings/IniProfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// The next field of the input, up to a NUL byte or its end.
std::string Field(std::string_view& in) {
    const std::size_t end = std::min(in.find('\0'), in.size());
    std::string field(in.substr(0, end));
    in.remove_prefix(std::min(end + 1, in.size()));
    return field;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A byte of flags, then NUL-separated: the section and key unless the flags name the
    // program's own, the value, and the profile text.
    std::string_view in(reinterpret_cast<const char*>(data), size);
    if (in.empty())
        return 0;
    const unsigned flags = static_cast<unsigned char>(in[0]);
    in.remove_prefix(1);
    const std::string section = flags & 1 ? Field(in) : "Hexlark";
    const std::string key = flags & 2 ? Field(in) : "File0";
    const bool remove = flags & 4;
    const std::string value = Field(in);
    const std::string text(in);

    IniProfile profile{std::string_view(text)};
    Check(profile.Text() == text);
    const std::string before = profile.GetString(section, key, "\n");
    profile.GetInt(section, key, 0);
    // Writing back what was read changes no byte.
    if (before != "\n" && profile.Set(section, key, before))
        Check(profile.Text() == text);
    if (remove) {
        profile.Remove(section, key);
        Check(profile.GetString(section, key, "\n") == "\n");
    } else if (profile.Set(section, key, value)) {
        Check(profile.GetString(section, key, "\n") == value);
        Check(IniProfile(profile.Text()).GetString(section, key, "\n") == value);
    } else {
        Check(profile.Text() == text);
    }
    return 0;
}
