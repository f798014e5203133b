/*
 * Puts TitleBarStyle over a base style that records each title text it is handed, then checks the
 * recorded text instead of pixels. The same sub-window is grabbed at a narrow width, minimized,
 * and at a width where the title fits.
 */
#include "platform/TitleBarStyle.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyleFactory>
#include <QStyleOptionTitleBar>
#include <gtest/gtest.h>

namespace {

// Draws as Fusion does and keeps the title texts it was given.
class RecordingStyle : public QProxyStyle {
public:
    RecordingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        // The cast gives null for the options of other controls, which are drawn without being
        // recorded.
        if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option))
            Drawn << bar->text;
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    // Mutable because the drawing method that fills it is const.
    mutable QStringList Drawn;
};

} // namespace

TEST(TitleBarStyle, ATitleTooLongForItsBarKeepsItsEnd) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto* child = new QWidget;
    child->setWindowTitle(QStringLiteral("/home/someone/projects/firmware/builds/cap.bin"));
    QMdiSubWindow* sub = area.addSubWindow(child);
    // The proxy style takes ownership of its base, so this pointer is good for as long as style
    // lives.
    auto* recording = new RecordingStyle;
    TitleBarStyle style(recording);
    sub->setStyle(&style);
    sub->resize(260, 200);
    sub->show();
    for (const bool minimized : {false, true}) {
        if (minimized)
            sub->showMinimized();
        // Showing or resizing may have painted already; clearing leaves only the texts of the
        // grab, which renders at once.
        recording->Drawn.clear();
        sub->grab();
        ASSERT_FALSE(recording->Drawn.isEmpty()) << minimized;
        const QString shown = recording->Drawn.last();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("/cap.bin"))) << shown.toStdString();
        // U+2026 is the ellipsis that stands for the part cut from the start.
        EXPECT_TRUE(shown.startsWith(QChar(0x2026))) << shown.toStdString();
    }
    // A title that fits is left as it is.
    sub->showNormal();
    sub->resize(700, 200);
    recording->Drawn.clear();
    sub->grab();
    ASSERT_FALSE(recording->Drawn.isEmpty());
    EXPECT_EQ(recording->Drawn.last(), child->windowTitle());
}
