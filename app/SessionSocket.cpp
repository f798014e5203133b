#include "app/SessionSocket.h"

#include "app/SessionPlace.h"
#include "app/StartMessage.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool Address(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    path.copy(address.sun_path, path.size());
    return true;
}

int LocalSocket() {
    return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

int Connect(const sockaddr_un& address) {
    const int fd = LocalSocket();
    if (fd < 0)
        return -1;
    int result = 0;
    do
        result = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return fd;
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
}

int MsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits until the socket is ready for events; false once the deadline has passed.
bool Ready(int fd, short events, Clock::time_point deadline) {
    pollfd p{fd, events, 0};
    for (;;) {
        const int result = poll(&p, 1, MsLeft(deadline));
        if (result > 0)
            return true;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

bool SendAll(int fd, std::string_view bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
        const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0)
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        else if (sent < 0 && errno == EINTR)
            continue;
        else if (sent < 0 && errno == EAGAIN && Ready(fd, POLLOUT, deadline))
            continue;
        else
            return false;
    }
    return true;
}

// The frame's one-byte answer; 0 when none comes in time.
char Answer(int fd, Clock::time_point deadline) {
    char answer = 0;
    for (;;) {
        const ssize_t got = recv(fd, &answer, 1, 0);
        if (got == 1)
            return answer;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN && Ready(fd, POLLIN, deadline))
            continue;
        return 0;
    }
}

// Whether a frame listens at the address: it takes connections, or its queue of them
// is full.
bool Answers(const sockaddr_un& address) {
    const int fd = Connect(address);
    if (fd >= 0)
        close(fd);
    return fd >= 0 || errno == EAGAIN;
}

} // namespace

std::string SessionSocketPath(const SessionPlace& place) {
    return place.PathOf(SocketName(Env("QT_QPA_PLATFORM"), Env("WAYLAND_DISPLAY"), Env("DISPLAY")));
}

bool PeerIsThisUser(int socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == geteuid();
}

bool HandToFrame(const std::string& path, const StartRequest& request, int ms) {
    const std::string message = EncodeStart(request);
    sockaddr_un address;
    if (message.empty() || !Address(path, address))
        return false;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    const int fd = Connect(address);
    if (fd < 0)
        return false;
    // A socket of someone else's is told nothing, not even which files were asked for.
    // Once the frame has taken the request, it acts when told that this start is still
    // there; a confirmation that does not get through leaves the files to this start.
    const bool handed = PeerIsThisUser(fd) && SendAll(fd, message, deadline) &&
                        Answer(fd, deadline) == StartTaken &&
                        send(fd, &StartConfirmed, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1;
    close(fd);
    return handed;
}

int ListenForStarts(const std::string& path) {
    sockaddr_un address;
    if (!Address(path, address))
        return -1;
    // Twice at most: once more after removing a socket that nothing listens on.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = LocalSocket();
        if (fd < 0)
            return -1;
        if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            listen(fd, SOMAXCONN) == 0)
            return fd;
        const int error = errno;
        close(fd);
        if (error != EADDRINUSE || Answers(address))
            return -1;
        unlink(path.c_str());
    }
    return -1;
}
