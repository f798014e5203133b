/*
 * Builds a menu bar from a table and turns the choice of an item into one Command signal with its
 * id. Table items and appended ones both go through Add, which fills the map that the calls by id
 * look in. Popups are addressed by their position in the table. An unknown id is ignored, or
 * answered with null, false or an empty text.
 */
#include "platform/Menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

Menu::Menu(QMenuBar* bar, const std::vector<PopupTemplate>& table, QObject* parent)
    : QObject(parent) {
    for (const PopupTemplate& p : table) {
        QMenu* popup = bar->addMenu(QString::fromUtf8(p.Text));
        popup->menuAction()->setEnabled(!(p.Flags & MF_GRAYED));
        Popups.push_back(popup);
        for (const MenuItemTemplate& item : p.Items) {
            // A separator gets no entry in the map, so it cannot be reached by id later.
            if (item.Id == 0)
                popup->addSeparator();
            else
                Add(popup, item.Id, QString::fromUtf8(item.Text), item.Flags);
        }
    }
}

QAction* Menu::Add(QMenu* popup, int id, const QString& text, unsigned flags) {
    QAction* action = popup->addAction(text);
    SetMark(action, flags & MF_CHECKED);
    action->setEnabled(!(flags & MF_GRAYED));
    // A checked action flips its own mark when chosen; only the program sets marks.
    connect(action, &QAction::triggered, this, [this, action, id] {
        // Qt has already flipped the mark when triggered arrives. Flipping it back before Command
        // is emitted lets receivers see the mark as the program set it.
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        emit Command(id);
    });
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

void Menu::EnablePopup(int index, bool enabled) {
    // Popup checks the index and throws std::out_of_range for a bad one, unlike the calls by id.
    Popup(index)->menuAction()->setEnabled(enabled);
}

bool Menu::IsPopupEnabled(int index) const {
    return Popup(index)->menuAction()->isEnabled();
}

QString Menu::Text(int id) const {
    QAction* a = Item(id);
    return a ? a->text() : QString();
}

void Menu::Append(int popupIndex, int id, const QString& text) {
    Add(Popup(popupIndex), id, text, MF_ENABLED);
}

void Menu::AppendSeparator(int popupIndex) {
    Popup(popupIndex)->addSeparator();
}

void Menu::Delete(int id) {
    auto it = Items.find(id);
    if (it == Items.end())
        return;
    // Destroying the action also takes it out of its menu. The map entry must go with it, or Item
    // would return a dangling pointer.
    delete it->second;
    Items.erase(it);
}
