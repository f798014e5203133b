#pragma once
// A menu bar whose items are addressed by command id, built from a menu table.

#include "platform/MenuTemplate.h"

#include <QObject>
#include <QString>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

class Menu : public QObject {
    Q_OBJECT
public:
    Menu(QMenuBar* bar, const std::vector<PopupTemplate>& table, QObject* parent = nullptr);

    QAction* Item(int id) const;
    // The popup with the title as the table writes it, "&File"; null for none.
    QMenu* Popup(const QString& title) const;

    void Enable(int id, bool enabled);
    void Check(int id, bool checked);
    bool IsEnabled(int id) const;
    bool IsChecked(int id) const;
    void EnablePopup(const QString& title, bool enabled);
    bool IsPopupEnabled(const QString& title) const;

    // Item texts as the table writes them: "&" marks the mnemonic, a tab the key shown
    // on the right.
    QString Text(int id) const;
    void Append(const QString& popupTitle, int id, const QString& text);
    void AppendSeparator(const QString& popupTitle);
    void Delete(int id);

signals:
    void Command(int id);

private:
    QAction* Add(QMenu* popup, int id, const QString& text);
    static void SetMark(QAction* action, bool checked);

    std::vector<QMenu*> Popups;
    std::map<int, QAction*> Items;
};
