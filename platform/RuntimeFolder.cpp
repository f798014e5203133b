/*
 * Supplies a temporary XDG_RUNTIME_DIR when the environment has none, and removes it again on
 * destruction.
 */
#include "platform/RuntimeFolder.h"

#include <cstdlib>
#include <filesystem>

RuntimeFolder::RuntimeFolder() {
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    // A variable that is set but empty counts as missing.
    if (given && *given)
        return;
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "hexlark-run-XXXXXX").string();
    // mkdtemp makes the folder with mode 0700, as the variable's folder must have.
    if (ec || !mkdtemp(pattern.data()))
        return;
    // Set only once the folder exists; the destructor cleans up only when this is not empty.
    Made = pattern;
    setenv("XDG_RUNTIME_DIR", Made.c_str(), 1);
}

RuntimeFolder::~RuntimeFolder() {
    if (Made.empty())
        return;
    unsetenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    std::filesystem::remove_all(Made, ec);
}
