#include "widgets/ResultWindow.h"

#include "platform/Help.h"
#include "widgets/ResultListView.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How often the list takes in what the scan found: often enough that the view takes in a
// million rows (several milliseconds) while the scan goes on rather than after it ends,
// seldom enough that the frame hardly notices.
constexpr int PollMs = 20;

} // namespace

ResultWindow::ResultWindow(QWidget* frame, const QString& name, long helpTopic,
                           QAbstractItemModel* rows)
    : QWidget(frame, Qt::Tool), HelpTopic(helpTopic), Top(new QHBoxLayout), Count(new QLabel(this)),
      View(new ResultListView(this)), StopButton(new QPushButton(QStringLiteral("&Stop"), this)),
      Timer(new QTimer(this)) {
    setObjectName(QStringLiteral("Hexlark ") + name);
    setWindowTitle(name);
    rows->setParent(this);
    View->setModel(rows);
    View->setAccessibleName(name);
    View->setSelectionBehavior(QAbstractItemView::SelectRows);
    View->setSelectionMode(QAbstractItemView::SingleSelection);
    View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    View->setWordWrap(false);
    View->verticalHeader()->hide();
    // Rows of one height, so the view never measures a million of them.
    View->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    View->verticalHeader()->setDefaultSectionSize(View->fontMetrics().height() + 4);
    View->horizontalHeader()->setStretchLastSection(true);
    View->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    connect(View, &QAbstractItemView::activated, this, [this](const QModelIndex& i) { MarkRow(i.row()); });
    connect(View, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { MarkRow(i.row()); });
    connect(View, &ResultListView::Moved, this, [this](int row) { MarkRow(row); });
    connect(StopButton, &QPushButton::clicked, this, [this] { Stop(); });
    connect(Timer, &QTimer::timeout, this, [this] { Update(); });
    Top->addWidget(Count, 1);
    Top->addWidget(StopButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(Top);
    layout->addWidget(View, 1);
}

void ResultWindow::AddButton(QPushButton* button) {
    Top->addWidget(button);
}

int ResultWindow::DigitWidth() const {
    return View->fontMetrics().horizontalAdvance(QLatin1Char('0'));
}

void ResultWindow::ResizeTo(int digits, int rows) {
    resize(digits * DigitWidth(), rows * View->verticalHeader()->defaultSectionSize());
}

void ResultWindow::Poll() {
    Timer->start(PollMs);
}

std::function<void()> ResultWindow::EndNotice() {
    return [this] { QMetaObject::invokeMethod(this, [this] { Update(); }, Qt::QueuedConnection); };
}

void ResultWindow::ShowCount(const QString& count) {
    Count->setText(count);
    StopButton->setEnabled(Scanning());
    if (!Scanning())
        Timer->stop();
}

void ResultWindow::EndBecause(const QString& why) {
    EndList();
    Count->setText(why);
}

void ResultWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        Help::ShowTopic(HelpTopic);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ResultWindow::closeEvent(QCloseEvent* event) {
    // Closing the window ends the scan; the next one lists afresh.
    EndList();
    QWidget::closeEvent(event);
}
