#pragma once
// One frame for each user on each display: the frame listens on a local socket, and a
// later start that finds it there hands over its request and ends.

#include "app/CommandLine.h"

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

// The socket of this user's frame on this display; empty when there is no runtime
// folder of ours, and then every start is a frame of its own.
QString SessionSocketPath();

// Hands the request to the frame listening at path; false when none answers in time or
// it refused the request.
bool HandToFrame(const QString& path, const StartRequest& request);

class SessionServer : public QObject {
    Q_OBJECT
public:
    // take runs for each request a later start hands over.
    SessionServer(QObject* parent, std::function<void(const StartRequest&)> take);

    // Listens at path, replacing a socket left by a frame that was killed; false when a
    // frame answers there already, or the socket cannot be made.
    bool Listen(const QString& path);

private:
    void Accept();
    // Reads one message and answers it; a connection that sends anything else is refused
    // and closed.
    void Serve(QLocalSocket* socket);

    QLocalServer* Server;
    std::function<void(const StartRequest&)> Take;
};
