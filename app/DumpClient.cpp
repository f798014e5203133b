#include "app/DumpClient.h"

#include "platform/Help.h"
#include "platform/TitleBarStyle.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>

DumpClient::DumpClient(QWidget* parent) : QMdiArea(parent) {
    setObjectName(QStringLiteral("Hexlark Client"));
    // The frame gives the client the keys while no dump window is open; a click on its
    // empty part must not take them from the dump window that is.
    setFocusPolicy(Qt::NoFocus);
    Titles = new TitleBarStyle(QStyleFactory::create(style()->name()));
    Titles->setParent(this);
}

bool DumpClient::event(QEvent* event) {
    if (event->type() == HelpRequestEvent) {
        Help::ShowCurrent();
        return true;
    }
    return QMdiArea::event(event);
}

// With no dump window open the client has the keys: F1 is help, the rest do nothing.
void DumpClient::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1)
        Help::ShowCurrent();
    event->accept();
}

void DumpClient::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        Help::ShowCurrent();
    QMdiArea::mousePressEvent(event);
}

QRect DumpClient::CascadeRect(int k, const QMdiSubWindow* sub) const {
    const QSize client = viewport()->size();
    const QSize size(client.width() * 3 / 4, client.height() * 3 / 4);
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    const int room = std::min(client.width() - size.width(), client.height() - size.height());
    const int steps = step > 0 ? std::max(1, room / step + 1) : 1;
    const int at = (k % steps) * step;
    return QRect(at, at, size.width(), size.height());
}

void DumpClient::PlaceNewWindow(QMdiSubWindow* sub) {
    sub->setGeometry(CascadeRect(static_cast<int>(subWindowList().size() - 1), sub));
}

void DumpClient::Cascade() {
    int k = 0;
    for (QMdiSubWindow* sub : subWindowList(QMdiArea::ActivationHistoryOrder)) {
        if (sub->isMinimized())
            continue;
        if (sub->isMaximized())
            sub->showNormal();
        sub->setGeometry(CascadeRect(k++, sub));
        sub->raise();
    }
}

void DumpClient::ArrangeIcons() {
    int x = 0;
    for (QMdiSubWindow* sub : subWindowList()) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        sub->move(x, viewport()->height() - size.height());
        x += size.width();
    }
}
