#include "app/StartQueue.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

StartQueue::StartQueue(QWidget* frame, std::function<void(const StartRequest&)> open)
    : QObject(frame), Frame(frame), Open(std::move(open)) {
    frame->installEventFilter(this);
}

void StartQueue::Take(const StartRequest& request) {
    Then([this, request] { Open(request); });
}

void StartQueue::Then(std::function<void()> step) {
    Waiting.push_back(std::move(step));
    TakeWaiting();
}

void StartQueue::Stop() {
    Stopped = true;
}

// A long operation disables the frame; a dialog or message box blocks it, and the command
// that showed it goes on afterwards with the windows it knew.
bool StartQueue::Busy() const {
    return Taking || Stopped || !Frame->isEnabled() || QApplication::activeModalWidget() != nullptr;
}

void StartQueue::TakeWaiting() {
    while (!Waiting.empty() && !Busy()) {
        const std::function<void()> step = std::move(Waiting.front());
        Waiting.erase(Waiting.begin());
        Taking = true;
        step();
        Taking = false;
    }
}

// Posted, once the frame is enabled again or a dialog has closed: the operation that
// enabled it has not returned yet, and the command that showed the dialog goes on first.
bool StartQueue::eventFilter(QObject* watched, QEvent* event) {
    const bool freed = (event->type() == QEvent::EnabledChange && Frame->isEnabled()) ||
                       event->type() == QEvent::WindowUnblocked;
    if (watched == Frame && freed && !Waiting.empty())
        QTimer::singleShot(0, this, &StartQueue::TakeWaiting);
    return QObject::eventFilter(watched, event);
}
