/*
 * Shows message boxes and sounds the beep through Qt, unless a handler is set in the one seam
 * object that both functions consult on each call.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

MessageBoxSeam& MessageBoxes() {
    static MessageBoxSeam seam;
    return seam;
}

int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags) {
    if (MessageBoxes().Show)
        return MessageBoxes().Show(owner, text, caption, flags);
    QMessageBox box(owner);
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText); // a file name is never markup
    box.setText(text);
    // The icon is a value in these four bits, not a set of flags: 0x30 contains the bits of both
    // 0x10 and 0x20.
    switch (flags & 0xF0) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    if ((flags & 0x0F) == MB_OKCANCEL) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        // Escape or closing the box counts as Cancel.
        return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
}

void MessageBeep(unsigned type) {
    if (MessageBoxes().Beep) {
        MessageBoxes().Beep(type);
        return;
    }
    QApplication::beep();
}
