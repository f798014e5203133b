#pragma once
// One connection from a later start, accepted by the frame: it reads the start's request,
// answers it and hands it on once the start confirms, or drops the connection when the
// start stalls, goes, or sends anything else.

#include "app/CommandLine.h"
#include "app/StartMessage.h"

#include <QObject>
#include <functional>

class QSocketNotifier;
class QTimer;

class StartConnection : public QObject {
public:
    // Owns the socket, which closes when the connection ends and the object goes.
    StartConnection(QObject* parent, int socket, std::function<void(const StartRequest&)> take);
    ~StartConnection() override;

private:
    void Read();
    void Confirmed(std::string_view bytes);
    void Stalled();
    void Reply(char answer);
    void End();

    int Socket;
    QSocketNotifier* Readable;
    QTimer* Stall;
    StartReader Reader;
    bool Answered = false;
    bool Ended = false;
    std::function<void(const StartRequest&)> Take;
};
