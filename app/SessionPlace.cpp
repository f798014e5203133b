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

// The digits of a number X11 reads with strtoul, without leading zeros; empty unless the
// text is all digits.
std::string Number(std::string_view digits) {
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? "0" : std::string(digits.substr(first));
}

} // namespace

std::string X11Display(std::string_view display) {
    // [protocol/][host]:number[.screen]; the host ends at the last colon.
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos || (colon > 0 && display[colon - 1] == ':'))
        return std::string(display); // none, or a DECnet name: taken as given
    std::string_view host = display.substr(0, colon);
    std::string_view protocol;
    if (const std::size_t slash = host.find('/'); slash != std::string_view::npos) {
        protocol = host.substr(0, slash);
        host.remove_prefix(slash + 1);
    }
    std::string_view rest = display.substr(colon + 1);
    const std::size_t dot = rest.find('.');
    const std::string number = Number(rest.substr(0, dot));
    if (number.empty() || (dot != std::string_view::npos && Number(rest.substr(dot + 1)).empty()))
        return std::string(display);
    // A local display is reached by its socket whether the host is empty or "unix"; any
    // other host, localhost too, is reached over the network and may be another server.
    const bool local = (protocol.empty() || protocol == "unix") && (host.empty() || host == "unix");
    return (local ? std::string()
                  : std::string(protocol) + (protocol.empty() ? "" : "/") + std::string(host)) +
           ":" + number;
}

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
    const std::string display = X11Display(x11);
    for (const std::string_view part : {platform, wayland, std::string_view(display)})
        hash = Digest(std::string(part) + '\0', hash);
    HexTable table;
    table.SetLowerCase(true);
    char digits[16];
    LongToHex(digits, hash, 16, table.Digits);
    return "frame-" + std::string(digits, sizeof digits);
}
