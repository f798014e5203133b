/*
 * Derives the menus, the state of each item and the meaning of keys from a CommandTable passed in,
 * and keeps no state of its own. Keys are parsed from the menu text at each lookup, and both the
 * key lookup and IsEnabled rest on IsRowEnabled, so a key and its item agree.
 */
#include "app/CommandTable.h"

#include <QKeySequence>
#include <QString>

namespace {

bool Allows(CommandRule rule, const CommandState& state) {
    return !rule || rule(state);
}

// The key a row's text shows after its tab, as Qt reads "Shift+F3".
QKeyCombination KeyOf(const CommandRow& row) {
    const QString text = QString::fromLatin1(row.Text);
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    // The default combination holds Key_unknown, which Matches rejects, so a row without a key
    // matches nothing.
    if (tab < 0)
        return QKeyCombination();
    const QKeySequence sequence = QKeySequence::fromString(text.mid(tab + 1));
    return sequence.isEmpty() ? QKeyCombination() : sequence[0];
}

bool Matches(const CommandRow& row, int key, Qt::KeyboardModifiers modifiers) {
    const QKeyCombination shown = KeyOf(row);
    if (shown.key() == Qt::Key_unknown || shown.key() != key)
        return false;
    // Only the modifiers in this mask are compared. For a row showing F3, Ctrl+F3 matches because
    // Ctrl is left out, but Shift+F3 does not.
    Qt::KeyboardModifiers relevant = Qt::ShiftModifier | Qt::AltModifier;
    // Ctrl+C is not C: a key shown with Ctrl needs it.
    if (shown.keyboardModifiers() & Qt::ControlModifier)
        relevant |= Qt::ControlModifier;
    if (row.AnyShift)
        relevant &= ~Qt::KeyboardModifiers(Qt::ShiftModifier);
    return (shown.keyboardModifiers() & relevant) == (modifiers & relevant);
}

} // namespace

std::vector<PopupTemplate> MenuOf(const CommandTable& table) {
    std::vector<PopupTemplate> menu;
    for (const CommandPopup& popup : table) {
        PopupTemplate out{popup.Text, {}};
        for (const CommandRow& row : popup.Rows)
            out.Items.push_back({row.Id, row.Text});
        menu.push_back(std::move(out));
    }
    return menu;
}

// Separators share the id 0, so 0 finds no row.
const CommandRow* RowOf(const CommandTable& table, int id) {
    for (const CommandPopup& popup : table)
        for (const CommandRow& row : popup.Rows)
            if (row.Id == id && id != 0)
                return &row;
    return nullptr;
}

bool IsRowEnabled(const CommandRow& row, const CommandState& state) {
    return (!row.Run.ActsOnWindow() || state.DumpCount > 0) && Allows(row.Enabled, state);
}

bool IsEnabled(const CommandTable& table, int id, const CommandState& state) {
    for (const CommandPopup& popup : table)
        for (const CommandRow& row : popup.Rows)
            if (row.Id == id && id != 0)
                return Allows(popup.Enabled, state) && IsRowEnabled(row, state);
    return true;
}

int CommandForKey(const CommandTable& table, int key, Qt::KeyboardModifiers modifiers,
                  const CommandState& state) {
    // A disabled row does not end the search: Shift+F4 reaches the tile command when no comparison
    // is active.
    for (const CommandPopup& popup : table)
        for (const CommandRow& row : popup.Rows)
            if (row.Id != 0 && Matches(row, key, modifiers) && Allows(popup.Enabled, state) &&
                IsRowEnabled(row, state))
                return row.Id;
    return 0;
}
