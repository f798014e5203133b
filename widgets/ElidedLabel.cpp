/*
 * Keeps the whole text apart from the label's own, which holds only what fits; a new text and a
 * resize both fit it again from the whole.
 */
#include "widgets/ElidedLabel.h"

#include <QFontMetrics>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {}

void ElidedLabel::SetWholeText(const QString& text) {
    if (text == Whole)
        return;
    Whole = text;
    setToolTip(text);
    setAccessibleName(text);
    updateGeometry();
    Fit();
}

// Room for the ellipsis only: the label takes the width the other widgets give it.
QSize ElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")), QLabel::minimumSizeHint().height()};
}

// Measured from the whole text, not the elided one, so a shortened label still asks for its full
// width.
QSize ElidedLabel::sizeHint() const {
    return {fontMetrics().horizontalAdvance(Whole), QLabel::sizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Fit();
}

void ElidedLabel::Fit() {
    const QString shown = fontMetrics().elidedText(Whole, Qt::ElideMiddle, contentsRect().width());
    if (shown != text())
        setText(shown);
}
