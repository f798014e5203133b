/*
 * Runs a Find All for one dump window and shows its progress and results. Start keeps the request
 * and connects to the dump window, and Begin then makes a scan, hands it to the model and replaces
 * the old one; Rescan goes through Begin again when the file has changed. The scan fills its list
 * on its own thread, while Update takes the new rows into the model and renews the count. The
 * model only borrows the scan, so it is pointed elsewhere before a scan is destroyed.
 */
#include "search/MatchesWindow.h"

#include "core/File.h"
#include "core/HelpContexts.h"
#include "search/MatchListModel.h"
#include "search/MatchScan.h"
#include "search/PatternMatcher.h"
#include "view/ChangeTracker.h"
#include "view/DumpWindow.h"
#include "view/ViewOptions.h"
#include "widgets/ResultListView.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace {

QString Matches(Long n) {
    return n == 1 ? QStringLiteral("1 match") : QStringLiteral("%1 matches").arg(n);
}

// Whole percent, rounded down: 199 of 200 gives 99, so 100 is not shown early. An empty file, or
// one whose size is not yet known, gives 100 rather than a division by zero.
QString Share(Long part, Long whole) {
    return QString::number(whole > 0 ? part * 100 / whole : 100);
}

} // namespace

MatchesWindow::MatchesWindow(QWidget* frame, const ViewOptions& options)
    : ResultWindow(frame, QStringLiteral("Matches"), HC_MATCHES, new MatchListModel(options)),
      Options(options), Model(static_cast<MatchListModel*>(List()->model())),
      CopyButton(new QPushButton(QStringLiteral("Copy &Offsets"), this)) {
    const int digit = DigitWidth();
    List()->setColumnWidth(MatchListModel::OffsetColumn, 18 * digit);
    // Room for the context on both sides and a match of four bytes, at three digits a byte: 3 * (2
    // * 8 + 4) + 2 = 62 digits.
    List()->setColumnWidth(MatchListModel::HexColumn, (3 * (2 * MatchListModel::Around + 4) + 2) * digit);
    connect(CopyButton, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(OffsetsText()); });
    AddButton(CopyButton);
    ResizeTo(100, 24);
    Update();
}

MatchesWindow::~MatchesWindow() {
    // The rows read the scan's list: they go first.
    Model->Show(nullptr, {}, 1, true);
}

void MatchesWindow::Start(DumpWindow& window, const FindAllRequest& request) {
    // Without this, the window of an earlier Find All could still start rescans or end the new
    // list. Before the first Start the connections are empty and there is nothing to undo.
    for (const QMetaObject::Connection& c : {Closing, Painted, Changed})
        disconnect(c);
    Window = &window;
    Request = request;
    Matcher = std::make_shared<PatternMatcher>(request.Pattern, request.MatchCase, request.IsAnsi,
                                               request.Decoder.get());
    Closing = connect(&window, &DumpWindow::Closing, this, &MatchesWindow::WindowClosing);
    Painted = connect(&window, &DumpWindow::Painted, this, &MatchesWindow::FileMayHaveChanged);
    Changed = connect(&window, &DumpWindow::ChangeFound, this, [this] {
        if (Options.AutoRefresh)
            Rescan();
    });
    Begin(false);
}

void MatchesWindow::Rescan() {
    Begin(true);
}

void MatchesWindow::Begin(bool flagNew) {
    if (!Window)
        return;
    // The old offsets are copied now because the old scan, and its list with it, is destroyed
    // further down.
    std::vector<Long> before;
    if (Scan && flagNew) {
        before.reserve(Scan->Matches().Listed());
        for (std::size_t i = 0; i < Scan->Matches().Listed(); ++i)
            before.push_back(Scan->Matches().At(i));
    }
    const std::string& path = Window->State().FileName;
    // Stamped before the scan opens the file, so a change made in between differs from the stamp
    // and is noticed at a later paint.
    Stamp = StampOf(path);
    auto next = std::make_unique<MatchScan>(path, Matcher, EndNotice());
    // The model moves to the new scan first. The assignment after it destroys the old scan, whose
    // destructor stops and joins its thread, and no row may read that list any more.
    Model->Show(next.get(), path, Window->State().OffsetDigits, Request.IsAnsi, Request.Decoder);
    Scan = std::move(next);
    // No row count equals -1, so the next Update emits Listed even when the new list is still
    // empty or as long as the last.
    RowsListed = -1;
    ++ListGeneration;
    if (flagNew) {
        Model->FlagNewAgainst(std::move(before), std::chrono::steady_clock::now() + ChangeHold);
        // The flags go when their hold is over, as changed bytes do in the dump.
        QTimer::singleShot(ChangeHold, List()->viewport(), qOverload<>(&QWidget::update));
    }
    Poll();
    Update();
}

// Called at every paint of the dump window, so the stamp decides: an unchanged file is not scanned
// again, and Begin renews the stamp so that one change leads to one rescan.
void MatchesWindow::FileMayHaveChanged() {
    if (Options.AutoRefresh && Window && StampOf(Window->State().FileName) != Stamp)
        Rescan();
}

void MatchesWindow::Stop() {
    if (Scan)
        Scan->Stop();
    // Wait for the thread's last chunk, so the count says where it stopped.
    while (Scanning())
        QThread::yieldCurrentThread();
    Update();
}

bool MatchesWindow::Scanning() const {
    return Scan && Scan->Running();
}

// The signal goes out only when the number of rows differs from the last one reported, so repeated
// calls during a quiet scan do not disturb its listeners. The count is written anew regardless.
void MatchesWindow::Update() {
    Model->Grow();
    if (Model->rowCount() != RowsListed) {
        RowsListed = Model->rowCount();
        emit Listed();
    }
    CopyButton->setEnabled(Model->rowCount() > 0);
    ShowCount(CountText());
}

QString MatchesWindow::CountText() const {
    if (!Scan)
        return QStringLiteral("No matches listed.");
    const Long n = Scan->Matches().Count();
    const QString share = Share(Scan->Scanned(), Scan->Size());
    QString text;
    switch (Scan->Now()) {
    case MatchScan::State::CannotOpen: return QStringLiteral("The file cannot be read.");
    case MatchScan::State::Running:
        text = QStringLiteral("%1 so far, %2% of the file scanned").arg(Matches(n), share);
        break;
    case MatchScan::State::Done: text = Matches(n); break;
    case MatchScan::State::Stopped:
        text = QStringLiteral("%1 in the %2% of the file scanned; stopped").arg(Matches(n), share);
        break;
    case MatchScan::State::ReadFailed:
        text = QStringLiteral("%1; the file could not be read past %2%").arg(Matches(n), share);
        break;
    }
    // Past the list's capacity the count is larger than the rows: 1,005,000 matches are reported
    // with the first 1,000,000 listed.
    if (static_cast<std::size_t>(n) > Scan->Matches().Listed())
        text += QStringLiteral("; the first %1 are listed").arg(Scan->Matches().Listed());
    return text;
}

void MatchesWindow::MarkRow(int row) {
    if (!Window || !Scan || row < 0 || row >= Model->rowCount())
        return;
    Window->ShowMatches(Matcher);
    Window->SetMark({Model->OffsetAt(row), Scan->PatternLength(), Window->State().DiffResume});
    Window->ShowMark(true);
    emit Marked();
}

// A caller that has the first rows can ask for the rest alone, as rows are only added within one
// generation. A negative start counts as 0, and one past the end gives no runs. With a pattern of
// 3 bytes, a match at 10 becomes the run 10 to 13, its end exclusive; overlapping matches stay
// separate runs.
std::vector<OffsetRun> MatchesWindow::MatchRuns(int from) const {
    std::vector<OffsetRun> runs;
    if (!Scan || from >= Model->rowCount())
        return runs;
    const Long length = std::max<Long>(1, Scan->PatternLength());
    runs.reserve(static_cast<std::size_t>(Model->rowCount() - from));
    for (int row = std::max(from, 0); row < Model->rowCount(); ++row) {
        const Long at = Model->OffsetAt(row);
        runs.push_back({at, at + length});
    }
    return runs;
}

QString MatchesWindow::OffsetsText() const {
    QString text;
    for (int row = 0; row < Model->rowCount(); ++row) {
        text += Model->OffsetText(Model->OffsetAt(row));
        text += QLatin1Char('\n');
    }
    return text;
}

// With Window cleared first, Begin and MarkRow return at once and cannot reach the closing window.
void MatchesWindow::WindowClosing() {
    // A list of a window that has gone ends with it.
    Window = nullptr;
    EndBecause(QStringLiteral("The window of this list has closed."));
}

// The rows let go of the scan before it is destroyed, which also waits for its thread. The new
// generation tells those who hold runs of the old list to drop them.
void MatchesWindow::EndList() {
    Model->Show(nullptr, {}, 1, true);
    Scan.reset();
    ++ListGeneration;
    Update();
}
