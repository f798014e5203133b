#pragma once
// A list box whose selection changes only by the user's choice: a click, the arrow keys
// or a double click. The focus moving in and a right click for help leave it alone.

#include <QListWidget>

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
};
