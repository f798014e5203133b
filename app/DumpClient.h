#pragma once
// The frame's client area, holding one sub-window per dump window.

#include <QMdiArea>

class DumpClient : public QMdiArea {
    Q_OBJECT
public:
    explicit DumpClient(QWidget* parent);
    // Lines up the minimized windows along the bottom of the client.
    void ArrangeIcons();
    // A new window gets three quarters of the client, each one a step further down and
    // to the right, as the system places windows it is left to size.
    void PlaceNewWindow(QMdiSubWindow* sub);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
