/*
 * Lists the open sub-windows at the end of a menu, anew each time the menu is about to show, so
 * that titles and the active window are current. Listed and Separator hold just what the last run
 * added, which leaves the menu's own items alone.
 */
#include "app/WindowMenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

WindowMenu::WindowMenu(QMenu* popup, QMdiArea* client)
    : QObject(popup), Popup(popup), Client(client) {
    connect(Popup, &QMenu::aboutToShow, this, &WindowMenu::Rebuild);
}

void WindowMenu::Rebuild() {
    // Deleting an action also takes it out of the menu.
    qDeleteAll(Listed);
    Listed.clear();
    delete Separator;
    Separator = nullptr;
    const QList<QMdiSubWindow*> windows = Client->subWindowList();
    if (windows.isEmpty())
        return;
    Separator = Popup->addSeparator();
    int n = 0;
    for (QMdiSubWindow* sub : windows) {
        QString title = sub->windowTitle();
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The title goes in last, so that a "%1" in a file's name is not taken for a place to
        // fill.
        QAction* a = Popup->addAction(QStringLiteral("&%1 %2").arg(++n).arg(title));
        a->setCheckable(sub == Client->activeSubWindow());
        a->setChecked(sub == Client->activeSubWindow());
        // The item outlives the showing of the menu, and its window may be gone by then; the
        // guarded pointer is null in that case.
        connect(a, &QAction::triggered, Client,
                [client = Client, sub = QPointer<QMdiSubWindow>(sub)] {
                    if (!sub)
                        return;
                    if (sub->isMinimized())
                        sub->showNormal();
                    client->setActiveSubWindow(sub);
                });
        Listed.push_back(a);
    }
}
