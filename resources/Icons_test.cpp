#include "resources/IconPupils.h"
#include "resources/Icons.h"

#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// The resource's own name, in test names and failure messages.
void PrintTo(IconId id, std::ostream* out) {
    static const char* const names[] = {"ProgramName", "LookingAhead", "GlancingLeft"};
    *out << names[static_cast<int>(id)];
}

namespace {

// The 16 colours of the VGA palette.
const QSet<QRgb> Vga{0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                     0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                     0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

class IconsTest : public testing::TestWithParam<IconId> {};

std::string IconName(const testing::TestParamInfo<IconId>& param) {
    return testing::PrintToString(param.param);
}

INSTANTIATE_TEST_SUITE_P(AllIcons, IconsTest,
                         testing::Values(IconId::ProgramName, IconId::LookingAhead, IconId::GlancingLeft), IconName);

TEST_P(IconsTest, IsAnOpaque32By32PictureInTheVgaColours) {
    const QImage picture = IconPicture(GetParam());
    ASSERT_EQ(picture.size(), QSize(32, 32));
    QSet<QRgb> used;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            EXPECT_EQ(qAlpha(picture.pixel(x, y)), 255) << x << "," << y;
            used.insert(At(picture, x, y));
        }
    EXPECT_TRUE(Vga.contains(used)) << used.size() << " colours";
    EXPECT_GE(used.size(), 2);
}

TEST_P(IconsTest, LargerSizesAreWholePixelBlowUps) {
    const QImage picture = IconPicture(GetParam());
    const QIcon icon = IconSet(GetParam());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{32, 32}, {64, 64}, {128, 128}, {256, 256}}));
    for (int factor : {1, 2, 4, 8}) {
        const QImage scaled = icon.pixmap(32 * factor).toImage();
        ASSERT_EQ(scaled.size(), QSize(32 * factor, 32 * factor));
        int wrong = 0;
        for (int y = 0; y < scaled.height(); ++y)
            for (int x = 0; x < scaled.width(); ++x)
                wrong += At(scaled, x, y) != At(picture, x / factor, y / factor);
        EXPECT_EQ(wrong, 0) << "at " << 32 * factor << " px";
    }
}

// Between the blow-ups, as a style's 16-pixel slot is at a scale of 1.25 or 1.5, the
// picture is the largest whole-pixel one that fits, centred, not smoothed to the size.
TEST_P(IconsTest, SizesBetweenShowTheLargestThatFitsCentred) {
    const QImage picture = IconPicture(GetParam());
    const QIcon icon = IconSet(GetParam());
    const struct { int size, side; } cases[] = {{48, 32}, {100, 96}, {24, 16}, {20, 16}};
    for (const auto& c : cases) {
        const QImage image = icon.pixmap(c.size).toImage();
        ASSERT_EQ(image.size(), QSize(c.size, c.size));
        const int margin = (c.size - c.side) / 2, factor = c.side / 32;
        EXPECT_EQ(qAlpha(image.pixel(margin - 1, margin - 1)), 0) << c.size;
        EXPECT_EQ(qAlpha(image.pixel(margin, margin)), 255) << c.size;
        EXPECT_EQ(qAlpha(image.pixel(margin + c.side, margin + c.side)), 0) << c.size;
        if (factor == 0)
            continue; // halved: each pixel the average of four
        for (int y = 0; y < c.side; ++y)
            for (int x = 0; x < c.side; ++x)
                ASSERT_EQ(At(image, margin + x, margin + y), At(picture, x / factor, y / factor))
                    << c.size << " at " << x << "," << y;
    }
}

// The About box's picture on a screen of scale 1.5: one device pixel for each of its
// pixels, centred in its 32-pixel slot, rather than 48 pixels with every other one doubled.
TEST_P(IconsTest, APictureIsDrawnByWholeDevicePixels) {
    const QImage picture = IconPicture(GetParam());
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        QImage screen(QSize(64, 64) * ratio, QImage::Format_ARGB32);
        screen.setDevicePixelRatio(ratio);
        screen.fill(Qt::transparent);
        QPainter p(&screen);
        DrawPicture(p, QRect(10, 10, 32, 32), picture);
        p.end();
        const int factor = static_cast<int>(ratio);
        const int side = 32 * factor;
        const int left = static_cast<int>(std::lround((10 + 16) * ratio - side / 2.0));
        int wrong = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                wrong += At(screen, left + x, left + y) != At(picture, x / factor, y / factor);
        EXPECT_EQ(wrong, 0) << "at a scale of " << ratio;
        EXPECT_EQ(qAlpha(screen.pixel(left - 1, left - 1)), 0) << ratio;
        EXPECT_EQ(qAlpha(screen.pixel(left + side, left + side)), 0) << ratio;
    }
}

TEST(AboutPicture, PupilsSitWhereTheAboutBoxPaintsThem) {
    // Columns 15-16 and 23-24, rows 25-26; the eyes glance right by moving them 3 across.
    EXPECT_EQ(PupilSize, 2);
    EXPECT_EQ(PupilsLookingLeft[0].X, 15);
    EXPECT_EQ(PupilsLookingLeft[1].X, 23);
    EXPECT_EQ(PupilsLookingRight[0].X, 18);
    EXPECT_EQ(PupilsLookingRight[1].X, 26);
    for (int eye = 0; eye < 2; ++eye) {
        EXPECT_EQ(PupilsLookingLeft[eye].Y, 25);
        EXPECT_EQ(PupilsLookingRight[eye].Y, 25);
    }

    // Across each eye on the pupils' rows: two pupil pixels, then white up to and over the
    // square the pupil moves to, so painting the pupil there and white here moves it whole.
    const QImage picture = IconPicture(IconId::GlancingLeft);
    for (const PupilSquare& pupil : PupilsLookingLeft)
        for (int y = pupil.Y; y < pupil.Y + PupilSize; ++y)
            for (int x = pupil.X; x < pupil.X + 5; ++x)
                EXPECT_EQ(At(picture, x, y), x < pupil.X + PupilSize ? PupilRgb : EyeWhiteRgb)
                    << x << "," << y;
    // The pixels beside the pupils on the left are not eye white: the pupils sit at the edge.
    for (const PupilSquare& pupil : PupilsLookingLeft)
        EXPECT_NE(At(picture, pupil.X - 1, pupil.Y), EyeWhiteRgb);
}

TEST(AboutPicture, IsTheClassPictureWithOnlyThePupilsMoved) {
    const QImage ahead = IconPicture(IconId::LookingAhead);
    const QImage left = IconPicture(IconId::GlancingLeft);
    int moved = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb a = At(ahead, x, y), b = At(left, x, y);
            if (a == b)
                continue;
            ++moved;
            EXPECT_TRUE((a == PupilRgb && b == EyeWhiteRgb) || (a == EyeWhiteRgb && b == PupilRgb))
                << x << "," << y;
        }
    EXPECT_GT(moved, 0);
    EXPECT_LE(moved, 2 * 2 * PupilSize * PupilSize);
}

} // namespace
