#include "platform/OuterGeometry.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

QRect Inner(const QWidget* window, const QRect& outer) {
    const QWindow* handle = window->windowHandle();
    return handle ? outer.marginsRemoved(handle->frameMargins()) : outer;
}

// Waits for the window's first exposure, when its frame is known, and places it again.
class PlaceWhenFramed : public QObject {
public:
    PlaceWhenFramed(QWidget* window, const QRect& outer, const QRect& inner)
        : QObject(window), Window(window), Outer(outer), Placed(inner) {
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose || !Window || !Window->windowHandle()->isExposed())
            return false;
        watched->removeEventFilter(this);
        if (Window->geometry() == Placed)
            Window->setGeometry(Inner(Window, Outer));
        deleteLater();
        return false;
    }

private:
    QPointer<QWidget> Window;
    QRect Outer;
    QRect Placed;
};

} // namespace

void SetOuterGeometry(QWidget* window, const QRect& outer) {
    // The layout gives the window its minimum size; given before the native window
    // exists, it goes with the window, instead of as a hint afterwards that a platform
    // without a window manager (offscreen) reports it cannot take.
    if (QLayout* layout = window->layout())
        layout->activate();
    window->winId(); // the native window, whose frame is asked for
    const QRect inner = Inner(window, outer);
    window->setGeometry(inner);
    if (!window->windowHandle()->isExposed())
        new PlaceWhenFramed(window, outer, window->geometry());
}

int TitleBarWidth(const QString& caption) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics fm(font);
    return fm.horizontalAdvance(caption) + 5 * fm.height();
}
