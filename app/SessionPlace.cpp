#include "app/SessionPlace.h"

#include "core/Helpers.h"
#include "platform/RuntimeFolder.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* FolderName = "hexlark";

std::string Octal(unsigned mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode);
    return text;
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

// Opens the folder of ours in runtimeDir into folder; what is wrong when it cannot.
std::string OpenFolder(const char* runtimeDir, int& folder) {
    const std::string named = std::string("XDG_RUNTIME_DIR (") + runtimeDir + ")";
    if (runtimeDir[0] != '/')
        return named + " is not a full path";
    // Checked and used through one descriptor: what a name means may change meanwhile.
    const int runtime = open(runtimeDir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (runtime < 0)
        return named + ": " + std::strerror(errno);
    struct stat st {};
    std::string problem;
    const std::string path = std::string(runtimeDir) + "/" + FolderName;
    if (fstat(runtime, &st) != 0)
        problem = named + ": " + std::strerror(errno);
    else if (st.st_uid != geteuid())
        problem = named + " belongs to another user";
    else if (!IsPrivateRuntimeFolder(st))
        problem = named + " has mode " + Octal(st.st_mode & 07777) + ", not 0700";
    else if (mkdirat(runtime, FolderName, 0700) != 0 && errno != EEXIST)
        problem = path + " cannot be made: " + std::strerror(errno);
    else
        folder = openat(runtime, FolderName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    close(runtime);
    if (!problem.empty())
        return problem;
    // A real folder (not a link to one), the user's own, closed to everyone else.
    if (folder < 0 || fstat(folder, &st) != 0 || st.st_uid != geteuid() || (st.st_mode & 077)) {
        if (folder >= 0)
            close(folder);
        folder = -1;
        return path + " is not a folder of this user's that only the user may enter";
    }
    return {};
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

SessionPlace::SessionPlace(const char* runtimeDir) {
    if (!runtimeDir || !*runtimeDir)
        return;
    const std::string problem = OpenFolder(runtimeDir, Folder);
    if (!problem.empty())
        Why = "hexlark: " + problem + ": every start opens a frame of its own";
}

SessionPlace::~SessionPlace() {
    if (Folder >= 0)
        close(Folder);
}

std::string SessionPlace::PathOf(std::string_view name) const {
    if (Folder < 0)
        return {};
    return "/proc/self/fd/" + std::to_string(Folder) + "/" + std::string(name);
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
