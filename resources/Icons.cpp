#include "resources/Icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace {

constexpr int PictureSize = 32;

const char* ResourcePath(IconId id) {
    switch (id) {
    case IconId::ProgramName: return ":/icons/icon1.xpm";
    case IconId::LookingAhead: return ":/icons/icon2.xpm";
    case IconId::GlancingLeft: return ":/icons/icon3a.xpm";
    }
    return "";
}

} // namespace

QImage IconPicture(IconId id) {
    return QImage(QString::fromLatin1(ResourcePath(id)), "XPM");
}

namespace {

// The picture as large as it fits into side pixels by whole pixels: blown up by a whole
// factor, or halved, each pixel of it a square of device pixels.
int WholePixelSide(int side) {
    if (side >= PictureSize)
        return PictureSize * (side / PictureSize);
    return side >= PictureSize / 2 ? PictureSize / 2 : side;
}

QImage Sized(const QImage& picture, int side) {
    // Fast transformation copies pixels; halving averages each square of four.
    return picture.scaled(side, side, Qt::IgnoreAspectRatio,
                          side >= PictureSize ? Qt::FastTransformation : Qt::SmoothTransformation);
}

// An icon drawn from one picture at every size asked for, by whole pixels, centred where
// the size asked for is not a whole multiple: a style's 16-pixel slot at a scale of 1.5 is
// 24 device pixels, and the picture is shown there at 16 rather than smoothed to 24.
class WholePixelIcon : public QIconEngine {
public:
    explicit WholePixelIcon(QImage picture) : Picture(std::move(picture)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        QImage out(size, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        const int side = WholePixelSide(std::min(size.width(), size.height()));
        QPainter p(&out);
        p.drawImage(QPoint((size.width() - side) / 2, (size.height() - side) / 2),
                    Sized(Picture, side));
        p.end();
        return QPixmap::fromImage(out);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap shown = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        shown.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), shown);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{32, 32}, {64, 64}, {128, 128}, {256, 256}};
    }
    QIconEngine* clone() const override { return new WholePixelIcon(Picture); }

private:
    const QImage Picture;
};

} // namespace

QIcon IconSet(IconId id) {
    return QIcon(new WholePixelIcon(IconPicture(id)));
}

void DrawPicture(QPainter& painter, const QRect& slot, const QImage& picture) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    const int side = WholePixelSide(static_cast<int>(slot.width() * ratio + 0.01));
    QImage shown = Sized(picture, side);
    shown.setDevicePixelRatio(ratio);
    // Centred, and on the device's pixel grid.
    const QPointF centre = QRectF(slot).center();
    const auto onGrid = [ratio](qreal at) {
        return std::round(at * ratio) / ratio;
    };
    painter.drawImage(
        QPointF(onGrid(centre.x() - side / ratio / 2), onGrid(centre.y() - side / ratio / 2)),
        shown);
}

QIcon AppIcon() {
    return IconSet(IconId::LookingAhead);
}
