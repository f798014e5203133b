#include "app/StartConnection.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A start sends its message at once; a connection that stalls is dropped soon, to make
// room for the next.
constexpr int StallMs = 2000;

} // namespace

StartConnection::StartConnection(QObject* parent, int socket,
                                 std::function<void(const StartRequest&)> take)
    : QObject(parent), Socket(socket),
      Readable(new QSocketNotifier(socket, QSocketNotifier::Read, this)), Take(std::move(take)) {
    connect(Readable, &QSocketNotifier::activated, this, &StartConnection::Read);
    QTimer::singleShot(StallMs, this, [this] {
        // What came while the frame was held up counts still.
        Read();
        End();
    });
}

StartConnection::~StartConnection() {
    close(Socket);
}

void StartConnection::Read() {
    char bytes[1 << 16];
    while (!Ended && Reader.Now() == StartReader::State::Reading) {
        const ssize_t got = recv(Socket, bytes, sizeof bytes, MSG_DONTWAIT);
        if (got > 0)
            Reader.Add(std::string_view(bytes, static_cast<std::size_t>(got)));
        else if (got < 0 && errno == EINTR)
            continue;
        else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        else
            return End(); // the start went before its message was whole
    }
    if (Ended)
        return;
    if (Reader.Now() == StartReader::State::Refused) {
        Reply(StartRefused);
        return End();
    }
    Reply(StartTaken);
    // Ended first: taking may show a message box, whose loop would read here again.
    const StartRequest request = Reader.Request();
    const std::function<void(const StartRequest&)> take = Take;
    End();
    take(request);
}

void StartConnection::Reply(char answer) {
    // The start has gone when this fails, and it has nothing to learn then.
    [[maybe_unused]] const ssize_t sent = send(Socket, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

void StartConnection::End() {
    if (Ended)
        return;
    Ended = true;
    Readable->setEnabled(false);
    shutdown(Socket, SHUT_RDWR);
    deleteLater();
}
