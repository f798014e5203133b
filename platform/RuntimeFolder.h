#pragma once
// The folder that XDG_RUNTIME_DIR names, for a run without a login session.

#include <string>
#include <sys/stat.h>

// A login session gives each user a private folder for sockets and the like. Without one
// (a service, a container, a shell started by su) Qt warns on every start and falls back
// to a folder of its own under /tmp, which stays. Then this makes a private folder, mode
// 0700, for as long as it lives, and names it in XDG_RUNTIME_DIR; a session's folder is
// left as it is. A folder that is there but not the user's own with mode 0700 is put
// aside the same way, as the XDG rules ask (the start has said why already), and a
// Wayland display named in it is then named by its full path. Made before the
// application object, which reads the variables.
class RuntimeFolder {
public:
    RuntimeFolder();
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    std::string Made;    // empty when there was one already, or none could be made
    std::string Given;   // the folder put aside, empty when there was none
    std::string Wayland; // WAYLAND_DISPLAY as it was, when it was named in Given
};

// Whether a folder is as the runtime folder must be: a folder of this user's, mode 0700.
bool IsPrivateRuntimeFolder(const struct stat& st);
