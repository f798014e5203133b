/*
 * Passes the timeouts of a QTimer on as Tick, and lets a shared seam make Set refuse to start it.
 */
#include "platform/WindowTimer.h"

TimerSeam& Timers() {
    static TimerSeam seam;
    return seam;
}

WindowTimer::WindowTimer(QObject* parent) : QObject(parent) {
    connect(&Timer, &QTimer::timeout, this, &WindowTimer::Tick);
}

bool WindowTimer::Set(unsigned milliseconds) {
    if (Timers().NoneFree && Timers().NoneFree())
        return false;
    // Starting a running timer restarts it with the new interval.
    Timer.start(static_cast<int>(milliseconds));
    return true;
}

void WindowTimer::Kill() {
    Timer.stop();
}
