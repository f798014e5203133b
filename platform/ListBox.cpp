/*
 * Keeps a right button press or release from changing the selection by answering NoUpdate; other
 * events, and calls without an event, follow the usual QListWidget rule.
 */
#include "platform/ListBox.h"

#include <QMouseEvent>

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const {
    if (event &&
        (event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonRelease) &&
        static_cast<const QMouseEvent*>(event)->button() == Qt::RightButton)
        return QItemSelectionModel::NoUpdate;
    return QListWidget::selectionCommand(index, event);
}
