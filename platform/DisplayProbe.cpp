/*
 * Makes one trial connection to an X server or a Wayland socket, closes it again and reports only
 * whether it succeeded.
 */
#include "platform/DisplayProbe.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

bool X11DisplayAnswers(const char* display) {
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    // Even a failed xcb_connect returns an object rather than null, so it is released on both
    // outcomes.
    xcb_disconnect(connection);
    return answers;
}

bool WaylandDisplayAnswers(const char* waylandDisplay, const char* runtimeDir) {
    if (waylandDisplay == nullptr || *waylandDisplay == '\0')
        return false;
    std::string path = waylandDisplay;
    if (path.front() != '/') {
        if (runtimeDir == nullptr || *runtimeDir == '\0')
            return false;
        path = std::string(runtimeDir) + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for its closing null byte.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    // A signal that interrupts the call says nothing about the compositor, so the connection is
    // tried again.
    int done;
    do
        done = connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (done != 0 && errno == EINTR);
    close(s);
    return done == 0;
}
