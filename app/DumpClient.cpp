#include "app/DumpClient.h"

#include "core/DumpApp.h"
#include "platform/HelpEngine.h"
#include "view/Help.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>

DumpClient::DumpClient(QWidget* parent) : QMdiArea(parent) {
    setObjectName(QStringLiteral("Hexlark Client"));
    setFocusPolicy(Qt::StrongFocus);
}

bool DumpClient::event(QEvent* event) {
    if (event->type() == WM_HELPREQUEST) {
        ShowHelp(HELP_CONTEXT, App->HelpContext);
        return true;
    }
    return QMdiArea::event(event);
}

// With no dump window open the client has the keys: F1 is help, the rest do nothing.
void DumpClient::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1)
        ShowHelp(HELP_CONTEXT, App->HelpContext);
    event->accept();
}

void DumpClient::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        ShowHelp(HELP_CONTEXT, App->HelpContext);
    QMdiArea::mousePressEvent(event);
}

void DumpClient::PlaceNewWindow(QMdiSubWindow* sub) {
    const QSize client = viewport()->size();
    const QSize size(client.width() * 3 / 4, client.height() * 3 / 4);
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    // Steps while the window still fits; then it starts again at the top left.
    const int room = std::min(client.width() - size.width(), client.height() - size.height());
    const int steps = step > 0 ? std::max(1, room / step + 1) : 1;
    const int k = static_cast<int>(subWindowList().size() - 1) % steps;
    sub->setGeometry(k * step, k * step, size.width(), size.height());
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
