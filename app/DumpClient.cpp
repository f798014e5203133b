#include "app/DumpClient.h"

#include <QMdiSubWindow>

DumpClient::DumpClient(QWidget* parent) : QMdiArea(parent) {
    setObjectName(QStringLiteral("Hexlark Client"));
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
