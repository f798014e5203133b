#include "core/ControlIds.h"
#include "platform/Dialog.h"
#include "resources/DialogTables.h"

#include <QCheckBox>
#include <QListWidget>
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

// The Open dialog's lists reach to the bottom of its table: they show whole rows, which
// keeps them clear of the dialog's edge.
TEST(DialogTables, ListsShowWholeRowsClearOfTheEdge) {
    Dialog dialog(nullptr, OpenDialogTemplate());
    for (const int id : {ID_FLIST, ID_DLIST}) {
        auto* list = dialog.ItemAs<QListWidget>(id);
        ASSERT_NE(list, nullptr);
        list->addItem(QStringLiteral("name.bin"));
        const int frame = 2 * list->frameWidth();
        EXPECT_EQ((list->height() - frame) % list->sizeHintForRow(0), 0);
        EXPECT_LT(list->geometry().bottom(), dialog.height() - 1);
    }
}
