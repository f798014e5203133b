#include "app/StartConnection.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <string_view>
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
      Readable(new QSocketNotifier(socket, QSocketNotifier::Read, this)), Stall(new QTimer(this)),
      Take(std::move(take)) {
    connect(Readable, &QSocketNotifier::activated, this, &StartConnection::Read);
    Stall->setSingleShot(true);
    connect(Stall, &QTimer::timeout, this, &StartConnection::Stalled);
    Stall->start(StallMs);
}

StartConnection::~StartConnection() {
    close(Socket);
}

void StartConnection::Read() {
    char bytes[1 << 16];
    while (!Ended) {
        const ssize_t got = recv(Socket, bytes, sizeof bytes, MSG_DONTWAIT);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (got <= 0)
            return End(); // the start went, before its message was whole or it confirmed
        const std::string_view piece(bytes, static_cast<std::size_t>(got));
        if (Answered)
            return Confirmed(piece);
        switch (Reader.Add(piece)) {
        case StartReader::State::Reading: break;
        case StartReader::State::Refused: Reply(StartRefused); return End();
        case StartReader::State::Taken:
            Reply(StartTaken);
            Answered = true;
            Stall->start(StallMs); // the start's confirmation has as long again
            break;
        }
    }
}

void StartConnection::Confirmed(std::string_view bytes) {
    if (bytes.size() != 1 || bytes[0] != StartConfirmed)
        return End();
    // Ended first: taking may show a message box, whose loop would read here again.
    const StartRequest request = Reader.Request();
    const std::function<void(const StartRequest&)> take = Take;
    End();
    take(request);
}

void StartConnection::Stalled() {
    // What came while the frame was held up counts still, and may be a step further.
    const bool answered = Answered;
    Read();
    if (Ended || Answered != answered)
        return;
    // Closed before the last look: a confirmation sent from now on fails at the start,
    // which then keeps its files; one sent before is read here.
    shutdown(Socket, SHUT_RDWR);
    Read();
    End();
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
