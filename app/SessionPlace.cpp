#include "app/SessionPlace.h"

#include "core/Helpers.h"

#include <cerrno>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder as it must be: a real folder (not a link to one), the user's own, closed to
// everyone else.
bool IsPrivateFolder(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

// FNV-1a, 64 bits: a stable digest, not a secret; the folder keeps others out.
std::uint64_t Digest(std::string_view text, std::uint64_t hash) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

} // namespace

std::string SessionFolder(const char* runtimeDir) {
    if (!runtimeDir || runtimeDir[0] != '/')
        return {};
    const std::string folder = std::string(runtimeDir) + "/hexlark";
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    return IsPrivateFolder(folder) ? folder : std::string();
}

std::string SocketName(std::string_view platform, std::string_view wayland, std::string_view x11) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    // Each value is ended, so that moving characters from one to the next changes the name.
    for (const std::string_view part : {platform, wayland, x11})
        hash = Digest(std::string(part) + '\0', hash);
    HexTable table;
    table.SetLowerCase(true);
    char digits[16];
    LongToHex(digits, hash, 16, table.Digits);
    return "frame-" + std::string(digits, sizeof digits);
}
