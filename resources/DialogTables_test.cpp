#include "platform/Dialog.h"
#include "resources/DialogTables.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

// The pixels a caption needs beside its indicator (check and radio boxes) or inside the
// button's frame; the mnemonic's & takes no room.
int Needed(const QAbstractButton& b) {
    const QStyle* style = b.style();
    const int text = b.fontMetrics().horizontalAdvance(QString(b.text()).remove('&'));
    if (qobject_cast<const QRadioButton*>(&b))
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &b) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &b) + text;
    if (qobject_cast<const QCheckBox*>(&b))
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &b) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &b) + text;
    return 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &b) + text;
}

} // namespace

// Every button, check box and radio button shows its whole caption in the desktop's
// dialog font, where its table places it.
TEST(DialogTables, ButtonCaptionsFitTheirControls) {
    const DialogTemplate* tables[] = {&OpenDialogTemplate(),  &PrefDialogTemplate(),
                                      &AboutDialogTemplate(), &AbortDialogTemplate(),
                                      &FindDialogTemplate(),  &GotoDialogTemplate(),
                                      &PrintDialogTemplate()};
    for (const DialogTemplate* table : tables) {
        Dialog dialog(nullptr, *table);
        for (const ControlTemplate& c : table->Controls) {
            const auto* button = dialog.ItemAs<QAbstractButton>(c.Id);
            if (button == nullptr || button->text().isEmpty())
                continue;
            EXPECT_LE(Needed(*button), button->width())
                << table->Caption << ": " << button->text().toStdString();
        }
    }
}
