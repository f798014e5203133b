#pragma once
// One connection from a later start, accepted by the frame: it reads the start's request,
// answers it and hands it on, or drops the connection when the start stalls or sends
// anything else.

#include "app/CommandLine.h"
#include "app/StartMessage.h"

#include <QObject>
#include <functional>

class QSocketNotifier;

class StartConnection : public QObject {
public:
    // Owns the socket, which closes when the connection ends and the object goes.
    StartConnection(QObject* parent, int socket, std::function<void(const StartRequest&)> take);
    ~StartConnection() override;

private:
    void Read();
    void Reply(char answer);
    void End();

    int Socket;
    QSocketNotifier* Readable;
    StartReader Reader;
    bool Ended = false;
    std::function<void(const StartRequest&)> Take;
};
