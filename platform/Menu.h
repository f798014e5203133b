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
    QMenu* Popup(int index) const { return Popups.at(static_cast<std::size_t>(index)); }

    void Enable(int id, bool enabled);
    void Check(int id, bool checked);
    bool IsEnabled(int id) const;
    bool IsChecked(int id) const;
    void EnablePopup(int index, bool enabled);
    bool IsPopupEnabled(int index) const;

    // Item texts as the table writes them: "&" marks the mnemonic, a tab the key shown
    // on the right.
    QString Text(int id) const;
    void Append(int popupIndex, int id, const QString& text);
    void AppendSeparator(int popupIndex);
    void Delete(int id);

signals:
    void Command(int id);

private:
    QAction* Add(QMenu* popup, int id, const QString& text, unsigned flags);
    static void SetMark(QAction* action, bool checked);

    std::vector<QMenu*> Popups;
    std::map<int, QAction*> Items;
};
