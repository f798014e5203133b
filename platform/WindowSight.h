#pragma once
// Whether a top-level window can be seen: shown, not minimized, exposed, and on X11 not
// covered wholly by other windows (a compositing window manager never reports that, and
// the window then counts as seen). Work for the eye can wait while it cannot.

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

class WindowSight : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Watches top, which must be a top-level widget and outlive this object.
    explicit WindowSight(QWidget* top);
    ~WindowSight() override;

    bool Seen() const;

signals:
    // It can be seen again after it could not.
    void Shown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void Recheck();

    QWidget* Top;
    unsigned NativeId = 0; // the X window whose covering is reported; 0 elsewhere
    bool Covered = false;
    bool WasSeen = false;
};
