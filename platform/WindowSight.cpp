/*
 * Combines Qt's window events with X11 visibility notices into one answer, and emits Shown when it
 * turns from unseen to seen. Qt events queue a Recheck, while a visibility notice updates Covered
 * and rechecks at once. The native window has to exist first, since the window handle and the X
 * window id both come from it.
 */
#include "platform/WindowSight.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

WindowSight::WindowSight(QWidget* top) : QObject(top), Top(top) {
    top->winId(); // the native window, whose exposure and covering are watched
    top->installEventFilter(this);
    if (QWindow* handle = top->windowHandle())
        handle->installEventFilter(this);
    // X11 reports a window wholly covered only to a client that asks for it, beside the
    // events Qt asks for.
    // The offscreen platform answers for X11 too, with no connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* connection =
            x11 && QGuiApplication::platformName() == u"xcb" ? x11->connection() : nullptr) {
        const auto window = static_cast<xcb_window_t>(top->winId());
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr);
        if (attributes) {
            // Setting the mask replaces this client's whole selection for the window, so the
            // events Qt chose are read back and kept; without them Qt would stop receiving its
            // own.
            const std::uint32_t mask =
                attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
            // The reply is allocated by xcb and belongs to the caller.
            std::free(attributes);
            xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(connection);
            // A nonzero id also tells the destructor that the native filter was installed.
            NativeId = window;
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
    }
    // Starting from the present state keeps a window that is already visible from emitting Shown
    // at the first recheck.
    WasSeen = Seen();
}

WindowSight::~WindowSight() {
    if (NativeId != 0)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowSight::Seen() const {
    const QWindow* handle = Top->windowHandle();
    return Top->isVisible() && !Top->isMinimized() && handle && handle->isExposed() && !Covered;
}

void WindowSight::Recheck() {
    const bool seen = Seen();
    // Repeated events in the same state emit nothing.
    if (seen && !WasSeen)
        emit Shown();
    WasSeen = seen;
}

bool WindowSight::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Expose:
    case QEvent::WindowStateChange:
    case QEvent::Show:
    case QEvent::Hide:
        // After Qt has applied the change.
        QMetaObject::invokeMethod(this, &WindowSight::Recheck, Qt::QueuedConnection);
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

bool WindowSight::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client and is not part of the type.
    if ((event->response_type & 0x7F) != XCB_VISIBILITY_NOTIFY)
        return false;
    const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
    if (visibility->window != NativeId)
        return false;
    // A window covered only in part still counts as seen.
    Covered = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
    Recheck();
    return false; // Qt may want it too
}
