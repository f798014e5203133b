#include "core/ControlIds.h"
#include "platform/Dialog.h"
#include "resources/DialogTables.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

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

const DialogTemplate* const AllTables[] = {
    &OpenDialogTemplate(), &PrefDialogTemplate(), &AboutDialogTemplate(), &AbortDialogTemplate(),
    &FindDialogTemplate(), &GotoDialogTemplate(), &PrintDialogTemplate()};

// The letter after a caption's "&", upper case; 0 for none.
QChar Mnemonic(const char* text) {
    const QString caption = QString::fromUtf8(text ? text : "");
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toUpper() : QChar();
}

bool ShownActive(QWidget& w) {
    w.show();
    w.activateWindow();
    QElapsedTimer t;
    t.start();
    while (!w.isActiveWindow() && t.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return w.isActiveWindow();
}

} // namespace

// A radio button or check box answers its mnemonic before the next key is handled: no
// event runs between the two keys, as when Enter follows at once.
TEST(DialogTables, RadioButtonsAndCheckBoxesTakeTheirMnemonicsAtOnce) {
    for (const DialogTemplate* table : AllTables) {
        std::map<QChar, int> uses;
        for (const ControlTemplate& c : table->Controls)
            if (const QChar m = Mnemonic(c.Text); !m.isNull())
                ++uses[m];
        Dialog dialog(nullptr, *table);
        ASSERT_TRUE(ShownActive(dialog)) << table->Caption;
        // From the last to the first, so that each radio button is chosen over another.
        for (auto c = table->Controls.rbegin(); c != table->Controls.rend(); ++c) {
            const QChar m = Mnemonic(c->Text);
            if ((c->Kind != ControlKind::RadioButton && c->Kind != ControlKind::CheckBox) ||
                m.isNull() || uses[m] != 1)
                continue;
            const bool before = dialog.IsChecked(c->Id);
            QTest::keyClick(&dialog, static_cast<Qt::Key>(m.unicode()), Qt::AltModifier);
            const bool wanted = c->Kind == ControlKind::RadioButton || !before;
            EXPECT_EQ(dialog.IsChecked(c->Id), wanted) << table->Caption << ": " << c->Text;
            EXPECT_EQ(QApplication::focusWidget(), dialog.Item(c->Id)) << c->Text;
        }
    }
}

// Every button, check box and radio button shows its whole caption in the desktop's
// dialog font, where its table places it.
TEST(DialogTables, ButtonCaptionsFitTheirControls) {
    for (const DialogTemplate* table : AllTables) {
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
