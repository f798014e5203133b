/*
 * Gives the process a private runtime folder when XDG_RUNTIME_DIR is unset, empty or names
 * something that fails the check, and undoes this on destruction. The constructor notes in its
 * members what it changed, and the destructor restores from them; an empty Made means there is
 * nothing to undo.
 */
#include "platform/RuntimeFolder.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

bool IsPrivateRuntimeFolder(const struct stat& st) {
    // The mask takes in the setuid, setgid and sticky bits, so 01700 is refused just as 0755 is.
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 07777) == 0700;
}

RuntimeFolder::RuntimeFolder() {
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    // A folder that is missing is Qt's to report.
    if (given && *given && (stat(given, &st) != 0 || IsPrivateRuntimeFolder(st)))
        return;
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "hexlark-run-XXXXXX").string();
    // mkdtemp makes the folder with mode 0700, as the variable's folder must have.
    if (ec || !mkdtemp(pattern.data()))
        return;
    Made = pattern;
    if (given && *given) {
        // Copied before the first setenv, which may invalidate the pointers getenv gave.
        Given = given;
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (wayland && *wayland && wayland[0] != '/') {
            Wayland = wayland;
            // A relative display name is looked up in the runtime folder, which is about to
            // change: "wayland-0" under /run/a becomes "/run/a/wayland-0".
            setenv("WAYLAND_DISPLAY", (Given + "/" + Wayland).c_str(), 1);
        }
    }
    setenv("XDG_RUNTIME_DIR", Made.c_str(), 1);
}

RuntimeFolder::~RuntimeFolder() {
    if (Made.empty())
        return;
    if (Given.empty())
        unsetenv("XDG_RUNTIME_DIR");
    else
        setenv("XDG_RUNTIME_DIR", Given.c_str(), 1);
    if (!Wayland.empty())
        setenv("WAYLAND_DISPLAY", Wayland.c_str(), 1);
    std::error_code ec;
    std::filesystem::remove_all(Made, ec);
}
