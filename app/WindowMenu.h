#pragma once
// The list of open windows at the end of the Window popup: "&1 name", "&2 name", ...,
// with a check mark on the active one. Rebuilt each time the popup opens.

#include <QList>
#include <QObject>

class QAction;
class QMdiArea;
class QMenu;

class WindowMenu : public QObject {
    Q_OBJECT
public:
    WindowMenu(QMenu* popup, QMdiArea* client);
    // The entries as they stand now, for tests.
    QList<QAction*> Entries() const { return Listed; }
    void Rebuild();

private:
    QMenu* Popup;
    QMdiArea* Client;
    QAction* Separator = nullptr;
    QList<QAction*> Listed;
};
