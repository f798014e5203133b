#pragma once
// The starts handed to the running frame (a later start's command line, a drop), taken
// in order, one at a time, each once the frame is free: not while a long operation
// disables it, a dialog or message box blocks it, or it is taking another start.

#include "app/CommandLine.h"

#include <QObject>
#include <functional>
#include <vector>

class QWidget;

class StartQueue : public QObject {
    Q_OBJECT
public:
    // open opens one start's files in the frame; the queue watches the frame for the
    // moments it is free again, and goes with it.
    StartQueue(QWidget* frame, std::function<void(const StartRequest&)> open);

    // Opens the start's files now if the frame is free, else once it is.
    void Take(const StartRequest& request);
    // Runs what goes with a start (a message about it) now if the frame is free, else
    // once it is, in turn with the starts.
    void Then(std::function<void()> step);
    // The frame is closing: nothing that waits is taken.
    void Stop();
    // Whether the frame cannot take a start now: a long operation, a dialog, a start being
    // taken, or the frame closing.
    bool Busy() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeWaiting();

    QWidget* Frame;
    std::function<void(const StartRequest&)> Open;
    std::vector<std::function<void()>> Waiting;
    bool Taking = false;
    bool Stopped = false;
};
