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
    // Every window that is not minimized gets the size and place a new window would, in
    // the order they were last active, so the active one ends on top.
    void Cascade();
    // The style of the sub-windows: a title too long for its bar keeps its end.
    QStyle* TitleStyle() const { return Titles; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The place of the k-th window of a cascade: a title bar further down and to the
    // right than the one before, starting again at the top left when it no longer fits.
    QRect CascadeRect(int k, const QMdiSubWindow* sub) const;

    QStyle* Titles;
};
