#pragma once
// One frame for each user on each display: the frame listens on a local socket, and a
// later start that finds it there hands over its request and ends.

#include "app/CommandLine.h"
#include "app/SessionSocket.h"

#include <QObject>
#include <functional>
#include <string>
#include <sys/types.h>

class QSocketNotifier;

class SessionServer : public QObject {
    Q_OBJECT
public:
    // take runs for each request a later start hands over.
    SessionServer(QObject* parent, std::function<void(const StartRequest&)> take);
    // Removes the socket, unless another frame has made one in its place since.
    ~SessionServer() override;

    // Listens at path, replacing a socket left by a frame that was killed; false when a
    // frame answers there already, or the socket cannot be made.
    bool Listen(const std::string& path);

private:
    void Accept();

    int Listening = -1;
    std::string Path;
    dev_t Device = 0;
    ino_t Inode = 0;
    QSocketNotifier* Incoming = nullptr;
    int Connections = 0; // being served
    std::function<void(const StartRequest&)> Take;
};
