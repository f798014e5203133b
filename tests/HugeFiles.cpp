/*
 * Finds the folder by trial: a probe file is stretched to TopOffset in one candidate after another
 * until a filesystem takes it.
 */
#include "tests/HugeFiles.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Whether the folder's filesystem takes a sparse file of the largest size.
bool TakesTheLargest(const TempDir& dir, std::string& why) {
    const std::string probe = dir.Write("probe", std::string_view{});
    const bool taken = ::truncate(probe.c_str(), TopOffset) == 0;
    // errno has to be read before unlink, which may overwrite it.
    if (!taken)
        why += dir.Path() + ": " + std::strerror(errno) + "; ";
    ::unlink(probe.c_str());
    return taken;
}

} // namespace

std::unique_ptr<TempDir> HugeFileFolder(std::string& why) {
    // Set before the first try, so the text is there on success too; only a null result means
    // failure.
    why = "no filesystem takes a sparse file of 2^63 - 1 bytes: ";
    for (const char* parent : {"", "/dev/shm"}) {
        if (*parent != '\0' && ::access(parent, W_OK) != 0)
            continue;
        auto dir =
            *parent == '\0' ? std::make_unique<TempDir>() : std::make_unique<TempDir>(parent);
        if (TakesTheLargest(*dir, why))
            return dir;
    }
    return nullptr;
}
