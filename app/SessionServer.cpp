#include "app/SessionServer.h"

#include "app/StartConnection.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Starts are served one after another in no time; more connections at once than this wait
// in the socket's queue, so that a flood of them cannot take every descriptor the frame has.
constexpr int MaxConnections = 16;
// After accepting failed (no descriptor or no memory left), the frame listens again soon.
constexpr int RetryMs = 250;

} // namespace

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
    while (Connections < MaxConnections) {
        const int socket = accept4(Listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // The connection waits in the queue meanwhile.
                Incoming->setEnabled(false);
                QTimer::singleShot(RetryMs, this, [this] {
                    Incoming->setEnabled(true);
                    Accept();
                });
            }
            return;
        }
        // A start of another user's is not listened to.
        if (!PeerIsThisUser(socket)) {
            close(socket);
            continue;
        }
        ++Connections;
        connect(new StartConnection(this, socket, Take), &QObject::destroyed, this, [this] {
            if (Connections-- == MaxConnections)
                QTimer::singleShot(0, this, [this] {
                    Incoming->setEnabled(true);
                    Accept();
                });
        });
    }
    Incoming->setEnabled(false);
}
