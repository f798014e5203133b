#include "platform/ScreenFonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

QFont Sized(const char* family, int pixels) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

// A desktop may name a proportional face as its fixed font (qt6ct's default "DejaVu LGC
// Sans", which Debian does not ship, so that the font configuration gives DejaVu Sans), or
// a face that is missing: the program takes a monospace face of the same size instead, and
// keeps a fixed-pitch one as it is.
TEST(FixedPitchFont, AProportionalOrMissingFaceGivesWayToAMonospaceOne) {
    const struct {
        const char* Family;
        bool Kept;
    } cases[] = {
        {"DejaVu LGC Sans", false}, {"DejaVu Sans", false},     {"Liberation Sans", false},
        {"No Such Face Here", false}, {"DejaVu Sans Mono", true}, {"Liberation Mono", true},
    };
    for (const auto& c : cases) {
        const QFont wanted = Sized(c.Family, 13);
        const QFont got = FixedPitchFont(wanted);
        EXPECT_TRUE(IsFixedPitch(got)) << c.Family;
        EXPECT_EQ(got.pixelSize(), 13) << c.Family;
        if (c.Kept)
            EXPECT_EQ(got, wanted) << c.Family;
        else
            EXPECT_NE(QFontInfo(got).family(), QFontInfo(wanted).family()) << c.Family;
    }
    EXPECT_FALSE(IsFixedPitch(Sized("DejaVu Sans", 13)));
    EXPECT_TRUE(IsFixedPitch(Sized("DejaVu Sans Mono", 13)));
}

// The dump's system font comes from the desktop's fixed font: a proportional one still
// gives columns whose characters are all one width.
TEST(FixedPitchFont, TheSystemFontOfTheDumpsIsFixedPitchWhateverTheDesktopSays) {
    QFont proportional = Sized("DejaVu Sans", 13);
    const ScreenFonts fonts(proportional);
    const QFontMetrics fm(fonts.Get(FontHandle::System).Font);
    for (const QChar c : QStringLiteral("iW.0m|"))
        EXPECT_EQ(fm.horizontalAdvance(c), fonts.Metrics(FontHandle::System).MaxCharWidth)
            << QString(c).toStdString();
    EXPECT_EQ(fonts.Get(FontHandle::System).Font.pixelSize(), 13);
}
