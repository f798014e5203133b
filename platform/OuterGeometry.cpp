#include "platform/OuterGeometry.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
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

// Asking the font configuration for the title font takes about half a millisecond, more
// than a short comparison; the answer is kept while the application's font and the
// installed fonts stay as they are. The application owns it, so it goes before the font
// system does.
class TitleFontCache : public QObject {
public:
    TitleFontCache() : QObject(qApp) {
        connect(qApp, &QGuiApplication::fontDatabaseChanged, this, [this] { Known = false; });
    }
    const QFont& Bold() {
        if (!Known || QGuiApplication::font() != For) {
            For = QGuiApplication::font();
            Font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
            Font.setBold(true);
            Known = true;
        }
        return Font;
    }

private:
    QFont Font;
    QFont For; // the application's font when Font was asked for
    bool Known = false;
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
    static QPointer<TitleFontCache> cache;
    if (!cache)
        cache = new TitleFontCache;
    const QFontMetrics fm(cache->Bold());
    return fm.horizontalAdvance(caption) + 5 * fm.height();
}
