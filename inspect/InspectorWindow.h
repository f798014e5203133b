#pragma once
// The Data Inspector: a tool window that shows what the bytes at the active dump window's
// mark start stand for, read again at every repaint of that window.

#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <vector>

class DumpWindow;
class ElidedLabel;
class QLineEdit;
class QScrollArea;

class InspectorWindow : public QWidget {
    Q_OBJECT
public:
    // The frame owns it; it stays above the frame and closes with it.
    explicit InspectorWindow(QWidget* frame);

    // Shows the values for this window's mark from now on; null while no window is open.
    void Follow(DumpWindow* window);
    // Reads the bytes at the mark's start and shows their values.
    void Refresh();

    // The field of a row by its name, little-endian (or the row's one value) or big-endian.
    QLineEdit* Field(const QString& name, bool big = false) const;
    // Where the values were read: the offset and the file.
    QString Place() const;
    // All the values, unscrolled.
    QSize sizeHint() const override;
    // What the scroll bar beside the values takes across, when they do not fit.
    int ScrollBarWidth() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QString Name;
        QLineEdit* Little;
        QLineEdit* Big; // null in a row with one order
    };
    QLineEdit* AddField(const QString& accessibleName);

    QPointer<DumpWindow> Dump;
    QMetaObject::Connection Repaints;
    QScrollArea* Scroller;
    ElidedLabel* Where;
    std::vector<Row> Rows;
};
