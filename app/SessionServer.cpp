#include "app/SessionServer.h"

#include "app/SessionPlace.h"
#include "app/StartMessage.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <cstdlib>
#include <memory>

namespace {

// How long either end waits for the other. A frame in a long operation still answers,
// as it lets messages through; one that does not is not waited for.
constexpr int AnswerMs = 5000;

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

QString SessionSocketPath() {
    const std::string folder = SessionFolder(std::getenv("XDG_RUNTIME_DIR"));
    if (folder.empty())
        return {};
    const std::string name =
        SocketName(Env("QT_QPA_PLATFORM"), Env("WAYLAND_DISPLAY"), Env("DISPLAY"));
    return QFile::decodeName((folder + "/" + name).c_str());
}

bool HandToFrame(const QString& path, const StartRequest& request) {
    const std::string message = EncodeStart(request);
    if (message.empty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(AnswerMs))
        return false;
    socket.write(message.data(), static_cast<qint64>(message.size()));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(AnswerMs))
            return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(AnswerMs))
            return false;
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == StartTaken;
}

SessionServer::SessionServer(QObject* parent, std::function<void(const StartRequest&)> take)
    : QObject(parent), Server(new QLocalServer(this)), Take(std::move(take)) {
    // The folder keeps others out already; the socket does too.
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(Server, &QLocalServer::newConnection, this, &SessionServer::Accept);
}

bool SessionServer::Listen(const QString& path) {
    // Asked first: a socket made with its options would take the name from a live frame.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(AnswerMs))
        return false; // a frame listens there: this one stays a frame of its own
    // No frame answers: a killed one may have left its socket behind.
    QLocalServer::removeServer(path);
    return Server->listen(path);
}

void SessionServer::Accept() {
    while (QLocalSocket* socket = Server->nextPendingConnection())
        Serve(socket);
}

void SessionServer::Serve(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // A start sends its message at once; a connection that stalls is dropped.
    QTimer::singleShot(AnswerMs, socket, &QLocalSocket::abort);
    auto received = std::make_shared<std::string>();
    const auto answer = [socket](char reply) {
        socket->write(&reply, 1);
        socket->flush();
        socket->disconnectFromServer();
    };
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, received, answer] {
        const QByteArray bytes = socket->readAll();
        if (socket->state() != QLocalSocket::ConnectedState)
            return;
        received->append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (received->size() < StartHeaderSize)
            return;
        const std::optional<std::size_t> length =
            StartBodyLength(std::string_view(*received).substr(0, StartHeaderSize));
        if (!length || received->size() > StartHeaderSize + *length)
            return answer(StartRefused);
        if (received->size() < StartHeaderSize + *length)
            return;
        const std::optional<StartRequest> request =
            DecodeStart(std::string_view(*received).substr(StartHeaderSize));
        answer(request ? StartTaken : StartRefused);
        if (request)
            Take(*request);
    });
}
