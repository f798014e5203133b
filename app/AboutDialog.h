#pragma once
// The About box: the version, what the program is, the notice, and the program's
// creature, whose eyes glance right and left once a second while the box is open.

#include "platform/Dialog.h"

#include <QImage>

class WindowTimer;

class AboutDialog : public Dialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent);
    ~AboutDialog() override;

    // The picture as it shows now.
    QImage Picture() const;
    bool TimerRunning() const;

    // A tick of the timer: the eyes glance the other way.
    void TimerTick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage Icon;
    // The phase: true when the next tick makes the eyes look right.
    bool LookRight = true;
    bool EyesRight = false; // what the picture shows
    bool InTick = false;
    WindowTimer* Timer;
};
