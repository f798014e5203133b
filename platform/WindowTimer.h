#pragma once
// A window's periodic timer. Allocation can fail on the original platform; a test can
// make it fail here through the seam.

#include <QObject>
#include <QTimer>
#include <functional>

class WindowTimer : public QObject {
    Q_OBJECT
public:
    explicit WindowTimer(QObject* parent = nullptr);
    // False when no timer is free; the timer is then not running.
    bool Set(unsigned milliseconds);
    void Kill();
    bool IsActive() const { return Timer.isActive(); }
    int Interval() const { return Timer.interval(); }

signals:
    void Tick();

private:
    QTimer Timer;
};

struct TimerSeam {
    // When set and answering true, no timer is free.
    std::function<bool()> NoneFree;
};
TimerSeam& Timers();
