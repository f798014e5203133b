#include "app/WindowKeys.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>

namespace {

// A sub-window closes by the Close item of its own menu, whose key is the desktop's
// close key (Ctrl+W on most); here it is Ctrl+F4, as the menu then shows.
void UseCloseKey(QMdiSubWindow* sub) {
    QMenu* menu = sub ? sub->systemMenu() : nullptr;
    if (!menu)
        return;
    const QList<QKeySequence> desktopClose = QKeySequence::keyBindings(QKeySequence::Close);
    const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
    for (QAction* action : menu->actions())
        if (action->shortcut() == ctrlF4 ||
            (!desktopClose.isEmpty() && action->shortcuts() == desktopClose))
            action->setShortcuts({ctrlF4});
}

} // namespace

void InstallWindowKeys(QWidget* frame, QMdiArea* client) {
    QObject::connect(client, &QMdiArea::subWindowActivated, frame, &UseCloseKey);
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6), frame),
                     &QShortcut::activated, client, &QMdiArea::activateNextSubWindow);
}
