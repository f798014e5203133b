#include "inspect/InspectorWindow.h"

#include "core/File.h"
#include "core/HelpContexts.h"
#include "inspect/InspectorValues.h"
#include "platform/CharSet.h"
#include "platform/Help.h"
#include "platform/ScreenFonts.h"
#include "view/DumpWindow.h"
#include "view/OffsetText.h"
#include "view/ViewOptions.h"
#include "widgets/ElidedLabel.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

// Sets a field's text only when it changes, so a selection the user is copying from
// survives the repaints of Auto-Refresh.
void Show(QLineEdit* field, const std::string& text) {
    const QString value = QString::fromStdString(text);
    if (field && field->text() != value)
        field->setText(value);
}

} // namespace

InspectorWindow::InspectorWindow(QWidget* frame) : QWidget(frame, Qt::Tool) {
    setObjectName(QStringLiteral("Hexlark Inspector"));
    setWindowTitle(QStringLiteral("Data Inspector"));
    // Opening it leaves the keys with the dump window, whose arrows move what it shows.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A screen too small for all the values (a large scale factor) scrolls them.
    Scroller = new QScrollArea(this);
    Scroller->setFrameShape(QFrame::NoFrame);
    Scroller->setWidgetResizable(true);
    Scroller->setFocusPolicy(Qt::NoFocus);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(Scroller);
    auto* values = new QWidget(Scroller);
    auto* grid = new QGridLayout(values);
    // A long path elides rather than widening the values into a sideways scroll.
    Where = new ElidedLabel(values);
    Where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(Where, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Little-endian"), values), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Big-endian"), values), 1, 2);
    int line = 2;
    for (const InspectorValue& v : InspectBytes(nullptr, 0)) {
        const QString name = QString::fromLatin1(v.Name);
        auto* label = new QLabel(name + QLatin1Char(':'), values);
        grid->addWidget(label, line, 0);
        Row row{name, AddField(v.OneOrder ? name : name + QStringLiteral(", little-endian")),
                v.OneOrder ? nullptr : AddField(name + QStringLiteral(", big-endian"))};
        label->setBuddy(row.Little);
        grid->addWidget(row.Little, line, 1, 1, v.OneOrder ? 2 : 1);
        if (row.Big)
            grid->addWidget(row.Big, line, 2);
        Rows.push_back(row);
        ++line;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    Scroller->setWidget(values);
    Refresh();
}

QSize InspectorWindow::sizeHint() const {
    return Scroller->widget()->sizeHint();
}

int InspectorWindow::ScrollBarWidth() const {
    return Scroller->verticalScrollBar()->sizeHint().width();
}

QLineEdit* InspectorWindow::AddField(const QString& accessibleName) {
    auto* field = new QLineEdit(this);
    field->setReadOnly(true);
    field->setAccessibleName(accessibleName);
    field->setFont(FixedPitchFont());
    // Wide enough for the longest values, a 64-bit float and a date.
    field->setMinimumWidth(
        field->fontMetrics().horizontalAdvance(QStringLiteral("-1.7976931348623157e+308")) +
        field->fontMetrics().averageCharWidth() * 2);
    // The right button is help here, as everywhere in the program; Ctrl+C copies.
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->installEventFilter(this);
    return field;
}

void InspectorWindow::Follow(DumpWindow* window) {
    disconnect(Repaints);
    Dump = window;
    if (window)
        Repaints = connect(window, &DumpWindow::Painted, this, &InspectorWindow::Refresh);
    Refresh();
}

void InspectorWindow::Refresh() {
    std::array<std::uint8_t, InspectorBytes> bytes{};
    Long got = 0;
    QString place = QStringLiteral("No file is open.");
    if (Dump && Dump->State().FileReady) {
        const DumpState& s = Dump->State();
        const ViewOptions& options = Dump->Options();
        ReadOnlyFile file;
        // Only the bytes a value can take: the file is read again at every repaint.
        if (file.Open(s.FileName))
            got = std::max<Long>(0, file.ReadAt(s.MarkOffset, bytes.data(), bytes.size()));
        place =
            QStringLiteral("Offset %1 of %2")
                .arg(QString::fromStdString(OffsetEntryText(
                    s.MarkOffset, options.HexOffsets, s.OffsetDigits, options.HexDigits.Digits)))
                .arg(Dump->windowTitle());
    }
    Where->SetWholeText(place);
    const std::vector<InspectorValue> values =
        Dump ? InspectBytes(bytes.data(), static_cast<int>(got), Dump->Decoder(),
                            CharSetFor(Dump->State().ViewFont.IsAnsi))
             : InspectBytes(bytes.data(), static_cast<int>(got));
    for (std::size_t i = 0; i < Rows.size() && i < values.size(); ++i) {
        Show(Rows[i].Little, values[i].Little);
        Show(Rows[i].Big, values[i].Big);
    }
}

QLineEdit* InspectorWindow::Field(const QString& name, bool big) const {
    for (const Row& row : Rows)
        if (row.Name == name)
            return big ? row.Big : row.Little;
    return nullptr;
}

QString InspectorWindow::Place() const {
    return Where->WholeText();
}

// Help here is always on this window. F1 in a field comes here too: the field has no use
// for it.
void InspectorWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1)
        Help::ShowTopic(HC_INSPECTOR);
    event->accept();
}

void InspectorWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        Help::ShowTopic(HC_INSPECTOR);
    event->accept();
}

bool InspectorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        Help::ShowTopic(HC_INSPECTOR);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
