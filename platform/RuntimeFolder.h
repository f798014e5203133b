#pragma once
// The folder that XDG_RUNTIME_DIR names, for a run without a login session.

#include <string>

// A login session gives each user a private folder for sockets and the like. Without one
// (a service, a container, a shell started by su) Qt warns on every start and falls back
// to a folder of its own under /tmp, which stays. Then this makes a private folder, mode
// 0700, for as long as it lives, and names it in XDG_RUNTIME_DIR; a session's folder is
// left as it is. Made before the application object, which reads the variable.
class RuntimeFolder {
public:
    RuntimeFolder();
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    std::string Made; // empty when there was one already, or none could be made
};
