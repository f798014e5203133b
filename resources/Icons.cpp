#include "resources/Icons.h"

#include <QPixmap>

namespace {

constexpr int PictureSize = 32;

const char* ResourcePath(IconId id) {
    switch (id) {
    case IconId::ICON1: return ":/icons/icon1.xpm";
    case IconId::ICON2: return ":/icons/icon2.xpm";
    case IconId::ICON3A: return ":/icons/icon3a.xpm";
    }
    return "";
}

} // namespace

QImage IconPicture(IconId id) {
    return QImage(QString::fromLatin1(ResourcePath(id)), "XPM");
}

QIcon IconSet(IconId id) {
    const QImage picture = IconPicture(id);
    QIcon icon;
    // Fast transformation copies pixels; whole factors keep every pixel a square.
    for (int factor : {1, 2, 4, 8})
        icon.addPixmap(
            QPixmap::fromImage(picture.scaled(factor * PictureSize, factor * PictureSize,
                                              Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    return icon;
}

QIcon AppIcon() {
    return IconSet(IconId::ICON2);
}
