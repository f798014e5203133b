/*
 * Lets the table handle the key first, then reports the current row if it changed.
 */
#include "widgets/ResultListView.h"

void ResultListView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex before = currentIndex();
    QTableView::keyPressEvent(event);
    const QModelIndex now = currentIndex();
    if (now.isValid() && now.row() != before.row())
        emit Moved(now.row());
}
