#include "app/SessionServer.h"

#include "app/StartConnection.h"

#include <QSocketNotifier>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

SessionServer::SessionServer(QObject* parent, std::function<void(const StartRequest&)> take)
    : QObject(parent), Take(std::move(take)) {}

SessionServer::~SessionServer() {
    if (Listening < 0)
        return;
    close(Listening);
    struct stat st {};
    if (stat(Path.c_str(), &st) == 0 && st.st_dev == Device && st.st_ino == Inode)
        unlink(Path.c_str());
}

bool SessionServer::Listen(const std::string& path) {
    if (Listening >= 0)
        return false;
    const int fd = ListenForStarts(path);
    if (fd < 0)
        return false;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        Device = st.st_dev;
        Inode = st.st_ino;
    }
    Listening = fd;
    Path = path;
    Incoming = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(Incoming, &QSocketNotifier::activated, this, &SessionServer::Accept);
    return true;
}

void SessionServer::Accept() {
    for (;;) {
        const int socket = accept4(Listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                Incoming->setEnabled(false);
            return;
        }
        // A start of another user's is not listened to.
        if (!PeerIsThisUser(socket))
            close(socket);
        else
            new StartConnection(this, socket, Take);
    }
}
