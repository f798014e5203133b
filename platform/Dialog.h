#pragma once
// A modal or modeless dialog built from a dialog table. Code reads and writes its
// controls by id and hears their notifications through Notify.

#include "platform/DialogTemplate.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

enum class Notification { Changed, SelChange, Clicked, DoubleClicked };

class Dialog : public QDialog {
    Q_OBJECT
public:
    Dialog(QWidget* parent, const DialogTemplate& tmpl);

    QWidget* Item(int id) const;
    template <class T> T* ItemAs(int id) const { return qobject_cast<T*>(Item(id)); }

    QString ItemText(int id) const;
    // Also raises the control's change notification, as a user's edit would.
    void SetItemText(int id, const QString& text);
    bool IsChecked(int id) const;
    void Check(int id, bool checked);
    void EnableItem(int id, bool enabled);

    // List and combo boxes.
    QStringList Items(int id) const;
    void SetCurrentIndex(int id, int index);

    // The pixel rectangle of a control, for tests of the placement.
    QRect ItemRect(int id) const;
    // A point in dialog units, in pixels.
    QPoint ToPixels(int x, int y) const;

protected:
    virtual void Notify(int id, Notification what);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // OK asks this first; false keeps the dialog open.
    virtual bool CanClose() { return true; }
    // Grows the dialog to width pixels about its centre, its controls with it, as far as
    // its screen allows; a narrower width changes nothing.
    void WidenTo(int width);

private:
    QWidget* Create(const ControlTemplate& c);
    // Makes the room between the controls that the platform's spacing asks for.
    void KeepSpacing(const std::vector<std::pair<QWidget*, const ControlTemplate*>>& placed);
    void Connect(int id, QWidget* w, ControlKind kind);

    void PlaceOn(QWidget* owner, DialogPoint at);
    // Keeps the outer window, framed as its owner's window is, on the screen.
    QPoint OnScreen(QPoint to, const QWidget* owner) const;

    std::map<int, QWidget*> Controls;
    int UnitX = 0, UnitY = 0; // the dialog font's average character width and height
};
