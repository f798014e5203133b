// Enlarges the program's icon picture for the desktop's icon theme:
//   hexlark_icon_scale PICTURE SIZE OUTPUT.png
// SIZE must be a whole multiple of the picture's size, and every pixel becomes a block of
// pixels, so a small pixel picture stays crisp in large icons.

#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PICTURE SIZE OUTPUT.png\n", argv[0]);
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    const int size = std::atoi(argv[2]);
    if (picture.isNull() || picture.width() != picture.height()) {
        std::fprintf(stderr, "%s: %s is not a square picture\n", argv[0], argv[1]);
        return 1;
    }
    if (size <= 0 || size % picture.width() != 0) {
        std::fprintf(stderr, "%s: %s is not a whole multiple of %d\n", argv[0], argv[2],
                     picture.width());
        return 1;
    }
    // Copied pixel by pixel: Qt's own scaling goes through premultiplied colours, which
    // changes the colour of nearly transparent pixels.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage icon(size, size, QImage::Format_ARGB32);
    const int factor = size / source.width();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            icon.setPixel(x, y, source.pixel(x / factor, y / factor));
    if (!icon.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
