/*
 * Shows message boxes and sounds the beep, both replaceable through one shared seam. Warnings,
 * reports and ordinary errors pass through BeepThenShow, while the silent error and the question
 * go straight to MessageBox; the Beeped flag in the message tells which way was taken. MessageBox
 * hands the message to the seam's Show if one is set, and otherwise runs a modal box and turns the
 * button pressed into the answer.
 */
#include "platform/MessageBox.h"

#include "platform/OuterGeometry.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

MessageBoxSeam& MessageBoxes() {
    // Made on first use and shared by the whole program, so a function set here stays in force
    // until it is cleared.
    static MessageBoxSeam seam;
    return seam;
}

namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Info: return QMessageBox::Information;
    case MessageKind::OkCancel: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// Qt sizes a message box by its text alone, and the window manager then cuts a long
// caption (a file name) down to its ends: the box is made wide enough for it, within the
// screen.
class CaptionedBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // fixes the size the text needs
        int wanted = TitleBarWidth(windowTitle());
        if (const QScreen* s = screen())
            wanted = std::min(wanted, s->availableGeometry().width());
        // Only ever widens. If the text needs 250 pixels and the caption 600, the box becomes 600
        // wide, or 500 where the screen has only 500; a box already wide enough keeps its size.
        if (width() < wanted)
            setFixedSize(wanted, height());
    }
};

bool MessageBox(QWidget* owner, const ShownMessage& message) {
    if (MessageBoxes().Show)
        return MessageBoxes().Show(owner, message);
    CaptionedBox box(owner);
    box.setWindowTitle(message.Caption);
    box.setTextFormat(Qt::PlainText); // a file name is never markup
    box.setText(message.Text);
    box.setIcon(IconOf(message.Kind));
    if (message.Kind == MessageKind::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        // Closing the box without a choice counts as Cancel, so it gives false.
        return box.exec() == QMessageBox::Ok;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    // With OK as the only button there is nothing to decide, so the answer is true however the box
    // was closed.
    return true;
}

void BeepThenShow(QWidget* owner, const QString& text, const QString& caption, MessageKind kind) {
    Beep();
    MessageBox(owner, {text, caption, kind, true});
}

} // namespace

void ShowError(QWidget* owner, const QString& text, const QString& caption, Sound sound) {
    if (sound == Sound::Silent)
        MessageBox(owner, {text, caption, MessageKind::Error, false});
    else
        BeepThenShow(owner, text, caption, MessageKind::Error);
}

void ShowWarning(QWidget* owner, const QString& text, const QString& caption) {
    BeepThenShow(owner, text, caption, MessageKind::Warning);
}

void ShowInfo(QWidget* owner, const QString& text, const QString& caption) {
    BeepThenShow(owner, text, caption, MessageKind::Info);
}

bool AskOkCancel(QWidget* owner, const QString& text, const QString& caption) {
    return MessageBox(owner, {text, caption, MessageKind::OkCancel, false});
}

void Beep() {
    if (MessageBoxes().Beep) {
        MessageBoxes().Beep();
        return;
    }
    QApplication::beep();
}
