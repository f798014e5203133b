#pragma once
// A window's periodic timer. Starting one can fail, and the program then tells the user;
// Qt's timers do not run out, so a test makes it fail through the seam.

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
