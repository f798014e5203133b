#include "app/AboutDialogTable.h"
#include "app/OpenDialogTable.h"
#include "platform/Dialog.h"
#include "print/PrintDialogTable.h"
#include "search/FindDialogTable.h"
#include "search/GotoDialogTable.h"
#include "settings/EncodingDialogTable.h"
#include "settings/PrefDialogTable.h"
#include "widgets/AbortDialogTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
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

// What a control shows in its place: a left-aligned caption its text, a check box or radio
// button its box and caption, centred down the control; the others all of it. Nothing for
// a caption that is still empty.
QRect Shown(const QWidget* w) {
    const QRect r = w->geometry();
    const auto line = [&](int width, int height) {
        return QRect(r.left(), r.top() + (r.height() - height) / 2, width, height);
    };
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty())
            return {};
        if (label->wordWrap())
            return r;
        return line(label->fontMetrics().horizontalAdvance(QString(label->text()).remove('&')),
                    label->fontMetrics().height());
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable()) {
        const bool radio = qobject_cast<const QRadioButton*>(w) != nullptr;
        const int box = w->style()->pixelMetric(
            radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, w);
        return line(Needed(*b), std::max(box, w->fontMetrics().height()));
    }
    return r;
}

// The pixels strictly between two ranges; negative when they overlap.
int Between(int low1, int high1, int low2, int high2) {
    return std::max(low2 - high1, low1 - high2) - 1;
}

// Every dialog's table; a new dialog adds its own here.
const DialogTemplate* const AllTables[] = {
    &OpenDialogTemplate(), &PrefDialogTemplate(), &AboutDialogTemplate(), &AbortDialogTemplate(),
    &FindDialogTemplate(), &GotoDialogTemplate(), &PrintDialogTemplate(), &EncodingDialogTemplate()};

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

// No two controls overlap or touch in the desktop's fonts: side by side, one above the
// other, and within a group box's frame and below its title, each keeps at least the
// platform's spacing. A number field shows its widest number whole.
TEST(DialogTables, ControlsKeepThePlatformsSpacing) {
    for (const DialogTemplate* table : AllTables) {
        Dialog dialog(nullptr, *table);
        const QStyle* style = dialog.style();
        const int across = style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
        const int down = style->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
        ASSERT_GT(across, 0);
        ASSERT_GT(down, 0);
        const QList<QWidget*> controls =
            dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        const auto name = [](const QWidget* w) {
            if (const auto* b = qobject_cast<const QAbstractButton*>(w))
                return b->text().toStdString();
            if (const auto* l = qobject_cast<const QLabel*>(w))
                return l->text().toStdString();
            if (const auto* g = qobject_cast<const QGroupBox*>(w))
                return g->title().toStdString();
            return std::string(w->metaObject()->className());
        };
        for (const QWidget* group : controls) {
            if (!qobject_cast<const QGroupBox*>(group))
                continue;
            const QRect inside = group->contentsRect()
                                     .translated(group->pos())
                                     .adjusted(across, down, -across, -down);
            for (const QWidget* w : controls) {
                if (w != group && group->geometry().contains(w->geometry()) &&
                    !Shown(w).isEmpty()) {
                    EXPECT_TRUE(inside.contains(Shown(w)))
                        << table->Caption << ": " << name(w) << " in " << name(group);
                }
            }
        }
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                const QWidget* a = controls[i];
                const QWidget* b = controls[j];
                const QRect sa = qobject_cast<const QGroupBox*>(a) ? a->geometry() : Shown(a);
                const QRect sb = qobject_cast<const QGroupBox*>(b) ? b->geometry() : Shown(b);
                if (sa.isEmpty() || sb.isEmpty() || a->geometry().contains(b->geometry()) ||
                    b->geometry().contains(a->geometry()))
                    continue;
                const int side = Between(sa.left(), sa.right(), sb.left(), sb.right());
                const int above = Between(sa.top(), sa.bottom(), sb.top(), sb.bottom());
                if (above < 0) { // in one row
                    EXPECT_GE(side, across)
                        << table->Caption << ": " << name(a) << " | " << name(b);
                } else if (side < 0) { // in one column
                    EXPECT_GE(above, down) << table->Caption << ": " << name(a) << " / " << name(b);
                }
            }
        for (const ControlTemplate& c : table->Controls) {
            const auto* field = dialog.ItemAs<QLineEdit>(c.Id);
            if (!field || c.Digits == 0)
                continue;
            QStyleOptionFrame option;
            option.initFrom(field);
            option.rect = field->rect();
            option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
            const QRect text = style->subElementRect(QStyle::SE_LineEditContents, &option, field);
            // The field keeps 2 pixels each side of its text, and the cursor after it.
            const int needed =
                field->fontMetrics().horizontalAdvance(QString(c.Digits, '8')) + 2 * 2 + 1;
            EXPECT_GE(text.width(), needed) << table->Caption << ": field " << c.Id;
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
