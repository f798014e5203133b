#include "resources/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap Draw(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    // The page.
    p.setPen(QPen(QColor(40, 40, 60), 1.2 * s));
    p.setBrush(QColor(250, 250, 245));
    p.drawRect(QRectF(5 * s, 2 * s, 19 * s, 26 * s));
    // Rows of digit pairs.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 160));
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF((8 + col * 5) * s, (6 + row * 4) * s, 3.5 * s, 2 * s));
    // The lens.
    p.setPen(QPen(QColor(200, 80, 20), 2.4 * s));
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QPointF(21 * s, 20 * s), 6 * s, 6 * s);
    p.drawLine(QPointF(25.5 * s, 24.5 * s), QPointF(30 * s, 29 * s));
    return pm;
}

} // namespace

QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addPixmap(Draw(size));
    return icon;
}
