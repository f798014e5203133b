#pragma once
// The list view of a result window (matches, differences). Moving through it with the keys
// says which row the user moved to; the view making a row current on its own, as it does
// when it takes the focus, says nothing, so that focusing a list never moves a dump window.

#include <QTableView>

class ResultListView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

signals:
    void Moved(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
