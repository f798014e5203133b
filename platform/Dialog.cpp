#include "platform/Dialog.h"

#include "platform/DialogSpacing.h"
#include "platform/ListBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace {

// The average width of the alphabet, as the classic dialog unit is defined.
// A list box shows whole rows: it is shortened to the last row that fits, as classic list
// boxes are, so that no row is cut and the box keeps clear of the dialog's edge.
void FitWholeRows(ListBox& list) {
    list.addItem(QStringLiteral("X"));
    const int row = std::max(1, list.sizeHintForRow(0));
    delete list.takeItem(0);
    const int frame = 2 * list.frameWidth();
    const int rows = std::max(1, (list.height() - frame) / row);
    list.resize(list.width(), std::min(list.height(), frame + rows * row));
}

// The platform's spacing between two controls side by side or one above the other.
int Spacing(const QWidget* w, Qt::Orientation o) {
    const QStyle* style = w->style();
    int s = style->pixelMetric(o == Qt::Horizontal ? QStyle::PM_LayoutHorizontalSpacing
                                                   : QStyle::PM_LayoutVerticalSpacing,
                               nullptr, w);
    if (s < 0)
        s = style->layoutSpacing(QSizePolicy::DefaultType, QSizePolicy::DefaultType, o, nullptr, w);
    return std::max(s, 0);
}

PixelBox BoxOf(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// A caption as it shows: the mnemonic's "&" takes no room, "&&" shows one.
QString Shown(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('&'))
            text.remove(i, 1);
    return text;
}

// A line of width pixels and height pixels at the left of r, centred down it.
PixelBox LineAtLeft(const QRect& r, int width, int height) {
    const int top = r.top() + (r.height() - height) / 2;
    return {r.left(), top, r.left() + width, top + height};
}

// What a control shows in its place: a left-aligned caption's text, a check box's or radio
// button's box and caption, all of the others; a group box's inside.
PixelBox ShownPart(const QWidget* w, const ControlTemplate& c) {
    const QRect r = w->geometry();
    const QStyle* style = w->style();
    const QFontMetrics fm = w->fontMetrics();
    switch (c.Kind) {
    case ControlKind::Static: {
        const QString text = Shown(static_cast<const QLabel*>(w)->text());
        if (text.isEmpty())
            return {};
        if (c.Style & CS_CENTER)
            return BoxOf(r);
        return LineAtLeft(r, fm.horizontalAdvance(text), fm.height());
    }
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
        const bool radio = c.Kind == ControlKind::RadioButton;
        const int box = style->pixelMetric(
            radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, w);
        const int boxHeight = style->pixelMetric(
            radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, w);
        const int gap = style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                 : QStyle::PM_CheckBoxLabelSpacing,
                                           nullptr, w);
        const QString text = Shown(static_cast<const QAbstractButton*>(w)->text());
        return LineAtLeft(r, box + gap + fm.horizontalAdvance(text),
                          std::max(boxHeight, fm.height()));
    }
    case ControlKind::GroupBox: return BoxOf(w->contentsRect().translated(r.topLeft()));
    default: return BoxOf(r);
    }
}

// The width of a field that shows digits digits whole, with its frame and margins.
int FieldWidthFor(const QLineEdit& field, int digits) {
    const QFontMetrics fm = field.fontMetrics();
    int widest = 0;
    for (char d = '0'; d <= '9'; ++d)
        widest = std::max(widest, fm.horizontalAdvance(QLatin1Char(d)));
    // The field's own text margins, 2 pixels each side, and the cursor after the last digit.
    const int text = digits * widest + 2 * 2 + 1;
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    return field.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, fm.height()), &field)
        .width();
}

int AverageWidth(const QFontMetrics& fm) {
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return (fm.horizontalAdvance(alphabet) / 26 + 1) / 2;
}

// The top left of a window's client area on the screen: below the menu bar of a main
// window.
QPoint ClientOrigin(const QWidget* owner) {
    const QWidget* w = owner->window();
    if (auto* main = qobject_cast<const QMainWindow*>(w); main && main->centralWidget())
        return main->centralWidget()->mapToGlobal(QPoint(0, 0));
    return w->mapToGlobal(QPoint(0, 0));
}

} // namespace

Dialog::Dialog(QWidget* parent, const DialogTemplate& tmpl) : QDialog(parent) {
    // A caption and a close button; a dialog is neither minimized nor maximized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8(tmpl.Caption));
    setObjectName(QString::fromUtf8(tmpl.Name));
    const QFontMetrics fm(font());
    UnitX = AverageWidth(fm);
    UnitY = fm.height();
    const QPoint size = ToPixels(tmpl.Cx, tmpl.Cy);
    setFixedSize(size.x(), size.y());
    QLabel* pendingBuddy = nullptr;
    QButtonGroup* group = nullptr;
    std::vector<std::pair<QWidget*, const ControlTemplate*>> placed;
    for (const ControlTemplate& c : tmpl.Controls) {
        QWidget* w = Create(c);
        placed.emplace_back(w, &c);
        const QPoint extent = ToPixels(c.Cx, c.Cy);
        w->setGeometry(QRect(ToPixels(c.X, c.Y), QSize(extent.x(), extent.y())));
        // The tables were measured in a narrower font: a one-line label grows to show its
        // whole text rather than cut it off, a number field to show its digits.
        if (c.Kind == ControlKind::Static && !(c.Style & CS_CENTER))
            w->resize(std::max(w->width(), w->sizeHint().width()), w->height());
        if (auto* field = qobject_cast<QLineEdit*>(w); field && c.Digits > 0)
            w->resize(std::max(w->width(), FieldWidthFor(*field, c.Digits)), w->height());
        if (auto* list = qobject_cast<ListBox*>(w))
            FitWholeRows(*list);
        if (c.Id != ID_STATICTEXT)
            Controls[c.Id] = w;
        // A static text's mnemonic moves the focus to the control that follows it.
        if (pendingBuddy && c.Kind != ControlKind::Static && c.Kind != ControlKind::GroupBox)
            pendingBuddy->setBuddy(w);
        if (auto* label = qobject_cast<QLabel*>(w))
            pendingBuddy = label;
        else if (c.Kind != ControlKind::GroupBox)
            pendingBuddy = nullptr;
        if (c.Kind == ControlKind::RadioButton) {
            if (!group || (c.Style & CS_GROUP))
                group = new QButtonGroup(this);
            group->addButton(static_cast<QRadioButton*>(w));
        }
        if (c.Kind == ControlKind::RadioButton || c.Kind == ControlKind::CheckBox)
            w->installEventFilter(this);
        Connect(c.Id, w, c.Kind);
    }
    KeepSpacing(placed);
    if (parent && tmpl.At)
        PlaceOn(parent, *tmpl.At);
}

void Dialog::KeepSpacing(const std::vector<std::pair<QWidget*, const ControlTemplate*>>& placed) {
    std::vector<SpacedControl> controls;
    for (const auto& [w, c] : placed)
        controls.push_back(
            {BoxOf(w->geometry()), ShownPart(w, *c), c->Kind == ControlKind::GroupBox});
    const DialogGrowth growth =
        ::KeepSpacing(controls, Spacing(this, Qt::Horizontal), Spacing(this, Qt::Vertical));
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const PixelBox& p = controls[i].Place;
        placed[i].first->setGeometry(p.Left, p.Top, p.Right - p.Left, p.Bottom - p.Top);
    }
    setFixedSize(width() + growth.Across, height() + growth.Down);
}

QPoint Dialog::ToPixels(int x, int y) const {
    return {x * UnitX / 4, y * UnitY / 8};
}

// The position is the outer window's, title bar included, as a move of a window is. The
// dialog stays on its owner's screen as far as its size allows.
void Dialog::PlaceOn(QWidget* owner, DialogPoint at) {
    move(OnScreen(ClientOrigin(owner) + ToPixels(at.X, at.Y), owner));
}

QPoint Dialog::OnScreen(QPoint to, const QWidget* owner) const {
    const QScreen* screen = owner ? owner->screen() : this->screen();
    if (!screen)
        return to;
    // Its frame is not known before it shows; the owner's is the likeliest.
    const QWidget* w = owner ? owner->window() : this;
    const QSize outer = size() + w->frameGeometry().size() - w->geometry().size();
    const QRect room = screen->availableGeometry();
    to.setX(
        std::clamp(to.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())));
    to.setY(
        std::clamp(to.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
    return to;
}

void Dialog::WidenTo(int width) {
    if (const QScreen* screen = this->screen())
        width = std::min(width, screen->availableGeometry().width());
    const int grow = width - this->width();
    if (grow <= 0)
        return;
    for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        control->move(control->x() + grow / 2, control->y());
    setFixedSize(width, height());
    move(OnScreen(QPoint(x() - grow / 2, y()), parentWidget()));
}

QWidget* Dialog::Create(const ControlTemplate& c) {
    const QString text = QString::fromUtf8(c.Text ? c.Text : "");
    switch (c.Kind) {
    case ControlKind::Static: {
        auto* label = new QLabel(text, this);
        // File names and typed text are shown as they are, never as markup.
        label->setTextFormat(Qt::PlainText);
        if (c.Style & CS_CENTER) {
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setWordWrap(true);
        }
        return label;
    }
    case ControlKind::Edit: {
        auto* e = new QLineEdit(text, this);
        e->setReadOnly(c.Style & CS_READONLY);
        if (c.Style & CS_CENTER)
            e->setAlignment(Qt::AlignCenter);
        return e;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* b = new QPushButton(text, this);
        b->setDefault(c.Kind == ControlKind::DefPushButton);
        b->setAutoDefault(c.Kind == ControlKind::DefPushButton);
        return b;
    }
    case ControlKind::CheckBox: return new QCheckBox(text, this);
    case ControlKind::RadioButton: return new QRadioButton(text, this);
    case ControlKind::GroupBox: {
        auto* g = new QGroupBox(text, this);
        g->lower();
        return g;
    }
    case ControlKind::ListBox: {
        auto* l = new ListBox(this);
        l->setSortingEnabled(c.Style & CS_SORT);
        return l;
    }
    case ControlKind::ComboBox:
    case ControlKind::DropDownList: {
        auto* cb = new QComboBox(this);
        cb->setEditable(c.Kind == ControlKind::ComboBox);
        cb->setInsertPolicy(QComboBox::NoInsert);
        return cb;
    }
    }
    return new QWidget(this);
}

void Dialog::Connect(int id, QWidget* w, ControlKind kind) {
    auto notify = [this, id](Notification n) {
        return [this, id, n] {
            Notify(id, n);
        };
    };
    switch (kind) {
    case ControlKind::Edit:
        connect(static_cast<QLineEdit*>(w), &QLineEdit::textChanged, this,
                notify(Notification::Changed));
        break;
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, this,
                notify(Notification::Clicked));
        break;
    case ControlKind::ListBox: {
        auto* l = static_cast<QListWidget*>(w);
        connect(l, &QListWidget::itemSelectionChanged, this, notify(Notification::SelChange));
        connect(l, &QListWidget::itemDoubleClicked, this, notify(Notification::DoubleClicked));
        break;
    }
    case ControlKind::ComboBox:
    case ControlKind::DropDownList: {
        auto* cb = static_cast<QComboBox*>(w);
        connect(cb, &QComboBox::currentIndexChanged, this, notify(Notification::SelChange));
        connect(cb, &QComboBox::editTextChanged, this, notify(Notification::Changed));
        break;
    }
    case ControlKind::Static:
    case ControlKind::GroupBox: break;
    }
}

// Qt answers a button's mnemonic with an animated click that lands a tenth of a second
// later, so Enter typed at once would close the dialog with the old choice. A radio button
// or check box takes its mnemonic at once; a mnemonic that several controls share only
// moves the focus, as Qt does.
bool Dialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous())
        if (auto* button = qobject_cast<QAbstractButton*>(watched); button && button->isEnabled()) {
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
            return true;
        }
    return QDialog::eventFilter(watched, event);
}

void Dialog::Notify(int id, Notification what) {
    if (what != Notification::Clicked)
        return;
    if (id == ID_OK && CanClose())
        accept();
    else if (id == ID_CANCEL)
        reject();
}

QWidget* Dialog::Item(int id) const {
    auto it = Controls.find(id);
    return it == Controls.end() ? nullptr : it->second;
}

QString Dialog::ItemText(int id) const {
    QWidget* w = Item(id);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* cb = qobject_cast<QComboBox*>(w))
        return cb->currentText();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    return {};
}

void Dialog::SetItemText(int id, const QString& text) {
    QWidget* w = Item(id);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* cb = qobject_cast<QComboBox*>(w))
        cb->setEditText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
}

bool Dialog::IsChecked(int id) const {
    auto* b = qobject_cast<QAbstractButton*>(Item(id));
    return b && b->isChecked();
}

void Dialog::Check(int id, bool checked) {
    if (auto* b = qobject_cast<QAbstractButton*>(Item(id)))
        b->setChecked(checked);
}

void Dialog::EnableItem(int id, bool enabled) {
    if (QWidget* w = Item(id))
        w->setEnabled(enabled);
}

QStringList Dialog::Items(int id) const {
    QStringList out;
    QWidget* w = Item(id);
    if (auto* l = qobject_cast<QListWidget*>(w))
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
    else if (auto* cb = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < cb->count(); ++i)
            out << cb->itemText(i);
    return out;
}

void Dialog::SetCurrentIndex(int id, int index) {
    QWidget* w = Item(id);
    if (auto* l = qobject_cast<QListWidget*>(w))
        l->setCurrentRow(index);
    else if (auto* cb = qobject_cast<QComboBox*>(w))
        cb->setCurrentIndex(index);
}

QRect Dialog::ItemRect(int id) const {
    QWidget* w = Item(id);
    return w ? w->geometry() : QRect();
}
