#include "platform/OuterGeometry.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// Where a window is to go, given as its outer rectangle, or as its outer top-left corner
// and its inside's size, kept whole on the screen or not.
struct Wanted {
    QRect Rect;
    bool InnerSize = false;
    int BarWidth = 0;
    bool OnScreen = false;
};

QMargins Margins(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// The inside's rectangle, its frame around it, on the screen's available part if wanted.
QRect Inner(const QWidget* window, const Wanted& wanted) {
    const QMargins m = Margins(window);
    QRect outer = wanted.InnerSize ? QRect(wanted.Rect.topLeft(), wanted.Rect.size().grownBy(m))
                                   : wanted.Rect;
    const QScreen* screen = QGuiApplication::screenAt(outer.center());
    if (!screen)
        screen = window->screen();
    if (!wanted.OnScreen || !screen)
        return outer.marginsRemoved(m);
    const QRect room = screen->availableGeometry();
    if (outer.height() > room.height())
        outer.setWidth(outer.width() + wanted.BarWidth);
    return FittedInto(outer, room).marginsRemoved(m);
}

// Waits for the window's first exposure, when its frame is known, and places it again.
class PlaceWhenFramed : public QObject {
public:
    PlaceWhenFramed(QWidget* window, const Wanted& wanted, const QRect& inner)
        : QObject(window), Window(window), Want(wanted), Placed(inner) {
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose || !Window || !Window->windowHandle()->isExposed())
            return false;
        watched->removeEventFilter(this);
        if (Window->geometry() == Placed)
            Window->setGeometry(Inner(Window, Want));
        deleteLater();
        return false;
    }

private:
    QPointer<QWidget> Window;
    Wanted Want;
    QRect Placed;
};

void Place(QWidget* window, const Wanted& wanted) {
    // The layout gives the window its minimum size; given before the native window
    // exists, it goes with the window, instead of as a hint afterwards that a platform
    // without a window manager (offscreen) reports it cannot take.
    if (QLayout* layout = window->layout())
        layout->activate();
    window->winId(); // the native window, whose frame is asked for
    window->setGeometry(Inner(window, wanted));
    if (!window->windowHandle()->isExposed())
        new PlaceWhenFramed(window, wanted, window->geometry());
}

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

QRect FittedInto(const QRect& rect, const QRect& room) {
    const QSize size = rect.size().boundedTo(room.size());
    const int x = std::clamp(rect.x(), room.x(), room.x() + room.width() - size.width());
    const int y = std::clamp(rect.y(), room.y(), room.y() + room.height() - size.height());
    return QRect(QPoint(x, y), size);
}

void SetOuterGeometry(QWidget* window, const QRect& outer) {
    Place(window, {outer});
}

void PlaceScrolling(QWidget* window, QPoint outerTopLeft, QSize inner, int barWidth) {
    Place(window, {QRect(outerTopLeft, inner), true, barWidth, true});
}

int TitleBarWidth(const QString& caption) {
    static QPointer<TitleFontCache> cache;
    if (!cache)
        cache = new TitleFontCache;
    const QFontMetrics fm(cache->Bold());
    return fm.horizontalAdvance(caption) + 5 * fm.height();
}
