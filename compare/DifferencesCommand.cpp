#include "compare/DifferencesCommand.h"

#include "compare/CompareRun.h"
#include "compare/DiffListWindow.h"
#include "compare/DiffScan.h"
#include "compare/ReadAhead.h"
#include "core/HelpContexts.h"
#include "core/ProgressReporter.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/OuterGeometry.h"
#include "view/DumpWindow.h"
#include "view/ViewOptions.h"
#include "widgets/AbortDialog.h"

#include <QFile>
#include <QPointer>
#include <QWidget>

namespace {

const QString Caption = QString::fromLatin1(ProgressText::DiffCaption);

} // namespace

DifferencesCommand::DifferencesCommand(QWidget* frame, const ViewOptions& options,
                                       std::function<void()> marked)
    : Frame(frame), Options(options), OnMarked(std::move(marked)) {}

DifferencesCommand::~DifferencesCommand() = default;

void DifferencesCommand::Reset() {
    DiffActive = false;
    // A window that closes while a run lets messages through: the run's reader still has
    // the threads, which go when the run is over.
    if (!Running)
        Crew.reset();
}

void DifferencesCommand::Run(const std::vector<DumpWindow*>& windows) {
    if (windows.size() == 2)
        Start(*windows[0], *windows[1], true);
}

DiffListWindow* DifferencesCommand::ListWindow() const {
    return Listed;
}

void DifferencesCommand::List(const std::vector<DumpWindow*>& windows) {
    if (windows.size() != 2)
        return;
    if (!Listed) {
        Listed = new DiffListWindow(Frame, Options,
                                    [this](DumpWindow& a, DumpWindow& b, const DiffRun& run) {
                                        ShowRun(a, b, run);
                                    });
        // Below the frame where the screen has room, else over its lower part: whole on
        // the screen, title bar and borders included.
        const QRect f = Frame->frameGeometry();
        const QSize size = Listed->size();
        PlaceScrolling(Listed, QPoint(f.right() - size.width() - 40, f.bottom() + 8), size, 0);
    }
    // Opening it leaves the keys with the dump window.
    Listed->setAttribute(Qt::WA_ShowWithoutActivating);
    Listed->Start(*windows[0], *windows[1]);
    Listed->show();
    Listed->raise();
}

void DifferencesCommand::ShowRun(DumpWindow& a, DumpWindow& b, const DiffRun& run) {
    if (Running)
        return;
    PairA = &a;
    PairB = &b;
    a.SetMark(run.A);
    b.SetMark(run.B);
    a.ShowMark(false);
    b.ShowMark(false);
    DiffActive = run.Outcome == CompareOutcome::Differ;
    if (!DiffActive)
        Crew.reset();
    if (OnMarked)
        OnMarked();
}

void DifferencesCommand::Next() {
    // Next Difference continues only a run that stopped at a difference.
    if (DiffActive && PairA && PairB)
        Start(*PairA, *PairB, false);
}

void DifferencesCommand::Start(DumpWindow& a, DumpWindow& b, bool fromStart) {
    PairA = &a;
    PairB = &b;
    HelpScope help(fromStart ? HC_DIFFERENCES : HC_COMPARING);
    AbortDialog progress(Frame, Options);
    Running = true;
    Compare(a, b, fromStart, progress, help);
    Running = false;
    if (!DiffActive)
        Crew.reset();
}

bool DifferencesCommand::Confirm(const std::string& text, HelpScope& help) {
    // A question the user asked for: no beep.
    if (!AskOkCancel(Frame, QFile::decodeName(text.c_str()), Caption))
        return false;
    help.Set(HC_COMPARING);
    return true;
}

void DifferencesCommand::Compare(DumpWindow& a, DumpWindow& b, bool fromStart,
                                 ProgressReporter& progress, HelpScope& help) {
    // The run works on copies of the two states: while it lets messages through, a window
    // may close (its file gone at a repaint), and then the comparison is over.
    const QPointer<DumpWindow> windowA(&a), windowB(&b);
    DumpState runA = a.State(), runB = b.State();
    // The threads that read ahead for this run wait for the next one while it may follow.
    if (!Crew)
        Crew = std::make_unique<ReadAheadCrew>();
    const CompareRequest request{fromStart, static_cast<int>(Options.Capture), true, Crew.get()};
    const CompareResult result = CompareFiles(
        runA, runB, request, [&](const std::string& text) { return Confirm(text, help); },
        progress);
    if (!windowA || !windowB)
        return;
    // A file that did not open or could not be read: its window's repaint says why.
    if (result.RepaintA)
        windowA->viewport()->update();
    if (result.RepaintB)
        windowB->viewport()->update();
    const CompareOutcome outcome = result.Outcome;
    if (outcome != CompareOutcome::Differ && outcome != CompareOutcome::Ended &&
        outcome != CompareOutcome::Equal)
        return;
    windowA->SetMark(runA);
    windowB->SetMark(runB);
    // Each window shows its own stretch; Multi-Scroll would move one to the other's.
    windowA->ShowMark(false);
    windowB->ShowMark(false);
    Frame->raise();
    Frame->activateWindow();
    if (outcome == CompareOutcome::Equal) {
        ShowInfo(Frame, QStringLiteral("No further differences found."), Caption);
    }
    DiffActive = outcome == CompareOutcome::Differ;
}
