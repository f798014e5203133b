/*
 * Builds the popups of a menu bar from a table and keeps two ways to reach them: a list searched
 * by title and a map from command id to action. The methods that change or query go through one of
 * these lookups, so an unknown id or title changes nothing and reads as null, false or an empty
 * text. A chosen item leaves as the Command signal with its id, whichever popup it sits in.
 */
#include "platform/Menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

Menu::Menu(QMenuBar* bar, const std::vector<PopupTemplate>& table, QObject* parent)
    : QObject(parent) {
    for (const PopupTemplate& p : table) {
        QMenu* popup = bar->addMenu(QString::fromUtf8(p.Text));
        Popups.push_back(popup);
        for (const MenuItemTemplate& item : p.Items) {
            if (item.Id == 0)
                popup->addSeparator();
            else
                Add(popup, item.Id, QString::fromUtf8(item.Text));
        }
    }
}

QAction* Menu::Add(QMenu* popup, int id, const QString& text) {
    QAction* action = popup->addAction(text);
    SetMark(action, false);
    // A checked action flips its own mark when chosen; only the program sets marks.
    connect(action, &QAction::triggered, this, [this, action, id] {
        // Qt has already flipped a checkable action when triggered arrives, so flipping it back
        // restores the mark before Command goes out: checked, unchecked, checked again.
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        emit Command(id);
    });
    // Ids are meant to be unique: a second item with the same id would take over this entry, and
    // the first could no longer be reached by id.
    Items[id] = action;
    return action;
}

QAction* Menu::Item(int id) const {
    auto it = Items.find(id);
    return it == Items.end() ? nullptr : it->second;
}

void Menu::Enable(int id, bool enabled) {
    if (QAction* a = Item(id))
        a->setEnabled(enabled);
}

void Menu::Check(int id, bool checked) {
    if (QAction* a = Item(id))
        SetMark(a, checked);
}

// Only a checked item is checkable, so styles draw no empty box beside the others.
void Menu::SetMark(QAction* action, bool checked) {
    action->setCheckable(checked);
    action->setChecked(checked);
}

bool Menu::IsEnabled(int id) const {
    QAction* a = Item(id);
    return a && a->isEnabled();
}

bool Menu::IsChecked(int id) const {
    QAction* a = Item(id);
    return a && a->isChecked();
}

QMenu* Menu::Popup(const QString& title) const {
    // The comparison is exact, ampersand included, and the first match wins.
    for (QMenu* popup : Popups)
        if (popup->title() == title)
            return popup;
    return nullptr;
}

void Menu::EnablePopup(const QString& title, bool enabled) {
    if (QMenu* popup = Popup(title))
        popup->menuAction()->setEnabled(enabled);
}

bool Menu::IsPopupEnabled(const QString& title) const {
    const QMenu* popup = Popup(title);
    return popup && popup->menuAction()->isEnabled();
}

QString Menu::Text(int id) const {
    QAction* a = Item(id);
    return a ? a->text() : QString();
}

void Menu::Append(const QString& popupTitle, int id, const QString& text) {
    if (QMenu* popup = Popup(popupTitle))
        Add(popup, id, text);
}

void Menu::AppendSeparator(const QString& popupTitle) {
    if (QMenu* popup = Popup(popupTitle))
        popup->addSeparator();
}

void Menu::Delete(int id) {
    auto it = Items.find(id);
    if (it == Items.end())
        return;
    // Destroying the action also takes it out of its popup; the map entry must go with it, or Item
    // would return a dangling pointer.
    delete it->second;
    Items.erase(it);
}
