#include "app/DumpClient.h"

#include "app/DumpApp.h"
#include "app/Help.h"
#include "platform/HelpEngine.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>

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
