#include "compare/DiffListWindow.h"

#include "compare/DiffListModel.h"
#include "compare/DiffScan.h"
#include "core/HelpContexts.h"
#include "view/ChangeTracker.h"
#include "view/DumpWindow.h"
#include "view/ViewOptions.h"
#include "widgets/ResultListView.h"

#include <QTimer>
#include <algorithm>

namespace {

QString Differences(std::size_t n) {
    return n == 1 ? QStringLiteral("1 difference") : QStringLiteral("%1 differences").arg(n);
}

} // namespace

DiffListWindow::DiffListWindow(QWidget* frame, const ViewOptions& options, Choose choose)
    : ResultWindow(frame, QStringLiteral("Differences"), HC_DIFFLIST, new DiffListModel(options)),
      Options(options), OnChoose(std::move(choose)),
      Model(static_cast<DiffListModel*>(List()->model())) {
    for (int c = 0; c < DiffListModel::Columns; ++c)
        List()->setColumnWidth(c, (c % 2 ? 18 : 9) * DigitWidth());
    ResizeTo(72, 20);
    Update();
}

DiffListWindow::~DiffListWindow() {
    Model->Show(nullptr, 1, 1);
}

void DiffListWindow::Watch(DumpWindow& window) {
    Watching.push_back(connect(&window, &DumpWindow::Closing, this, &DiffListWindow::WindowClosing));
    Watching.push_back(
        connect(&window, &DumpWindow::Painted, this, &DiffListWindow::FileMayHaveChanged));
    Watching.push_back(connect(&window, &DumpWindow::ChangeFound, this, [this] {
        if (Options.AutoRefresh)
            Begin(true);
    }));
}

namespace {

// The bytes of one window the list's runs mark, as its overview strip shows them.
// The end of files of one size is no difference.
std::vector<OffsetRun> StripRuns(const DiffListModel& model, bool second, bool sameSize) {
    std::vector<OffsetRun> runs;
    for (int row = 0; row < model.rowCount(); ++row) {
        const DiffRun run = model.RunAt(row);
        if (run.Outcome == CompareOutcome::Equal ||
            (run.Outcome == CompareOutcome::Ended && sameSize))
            continue;
        const DumpMark& mark = second ? run.B : run.A;
        // A file that ends with the other marks nothing in it.
        if (mark.MarkLength > 0)
            runs.push_back({mark.MarkOffset, mark.MarkOffset + mark.MarkLength});
    }
    return runs;
}

} // namespace

void DiffListWindow::Start(DumpWindow& a, DumpWindow& b) {
    for (const QMetaObject::Connection& c : Watching)
        disconnect(c);
    Watching.clear();
    // The strips show the last list only.
    for (DumpWindow* w : {WindowA.data(), WindowB.data()})
        if (w)
            w->SetStripDifferences({});
    WindowA = &a;
    WindowB = &b;
    Watch(a);
    Watch(b);
    Model->Show(nullptr, 1, 1);
    Scan.reset();
    Begin(false);
}

void DiffListWindow::Begin(bool flagNew) {
    if (!WindowA || !WindowB)
        return;
    std::vector<std::string> before;
    if (Scan && flagNew) {
        for (std::size_t i = 0; i < Scan->Count(); ++i)
            before.push_back(DiffRunLine(Scan->At(i)));
        std::sort(before.begin(), before.end());
    }
    const std::string& a = WindowA->State().FileName;
    const std::string& b = WindowB->State().FileName;
    StampA = StampOf(a);
    StampB = StampOf(b);
    auto next = std::make_unique<DiffScan>(a, b, static_cast<int>(Options.Capture), EndNotice());
    Model->Show(next.get(), WindowA->State().OffsetDigits, WindowB->State().OffsetDigits);
    Scan = std::move(next);
    if (flagNew) {
        Model->FlagNewAgainst(std::move(before), std::chrono::steady_clock::now() + ChangeHold);
        QTimer::singleShot(ChangeHold, List()->viewport(), qOverload<>(&QWidget::update));
    }
    Poll();
    Update();
}

void DiffListWindow::FileMayHaveChanged() {
    if (Options.AutoRefresh && WindowA && WindowB &&
        (StampOf(WindowA->State().FileName) != StampA ||
         StampOf(WindowB->State().FileName) != StampB))
        Begin(true);
}

void DiffListWindow::Stop() {
    // The comparison stops at its next block; looking for where the files agree again
    // after a difference, with a large capture range, takes a while, and the frame does
    // not wait for it: the timer shows the list once it has stopped.
    if (Scan)
        Scan->Stop();
    Update();
}

bool DiffListWindow::Scanning() const {
    return Scan && Scan->Running();
}

void DiffListWindow::Update() {
    Model->Grow();
    // Strips that are not shown are handed nothing; switching them on updates the list.
    if (WindowA && WindowB && Options.OverviewStrip) {
        const bool sameSize = WindowA->State().FileSize == WindowB->State().FileSize;
        WindowA->SetStripDifferences(StripRuns(*Model, false, sameSize));
        WindowB->SetStripDifferences(StripRuns(*Model, true, sameSize));
    }
    ShowCount(CountText());
}

QString DiffListWindow::CountText() const {
    if (!Scan)
        return QStringLiteral("No differences listed.");
    // The last run of a finished list says how the files end, and is no difference.
    std::size_t n = Scan->Count();
    if (n > 0 && Scan->At(n - 1).Outcome == CompareOutcome::Equal)
        --n;
    const QString share =
        QString::number(Scan->Size() > 0 ? Scan->Compared() * 100 / Scan->Size() : 100);
    switch (Scan->Now()) {
    case DiffScan::State::Running:
        return QStringLiteral("%1 so far, %2% of the files compared").arg(Differences(n), share);
    case DiffScan::State::Done:
        return n >= DiffScan::Capacity
                   ? QStringLiteral("%1; the comparison stops there").arg(Differences(n))
                   : Differences(n);
    case DiffScan::State::Stopped:
        return QStringLiteral("%1 in the %2% of the files compared; stopped")
            .arg(Differences(n), share);
    case DiffScan::State::Failed: break;
    }
    return QStringLiteral("%1; a file could not be read").arg(Differences(n));
}

void DiffListWindow::MarkRow(int row) {
    if (!WindowA || !WindowB || !Scan || row < 0 || row >= Model->rowCount())
        return;
    OnChoose(*WindowA, *WindowB, Model->RunAt(row));
}

void DiffListWindow::WindowClosing() {
    // A list of a window that has gone ends with it.
    WindowA = WindowB = nullptr;
    EndBecause(QStringLiteral("A window of this list has closed."));
}

void DiffListWindow::EndList() {
    Model->Show(nullptr, 1, 1);
    Scan.reset();
    Update();
}
