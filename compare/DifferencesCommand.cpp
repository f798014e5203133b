#include "compare/DifferencesCommand.h"

#include "compare/CompareRun.h"
#include "core/DumpApp.h"
#include "core/HelpContexts.h"
#include "core/ProgressReporter.h"
#include "platform/MessageBox.h"
#include "view/DumpWindow.h"
#include "widgets/AbortDialog.h"

#include <QFile>
#include <QPointer>
#include <QWidget>

namespace {

const QString Caption = QString::fromLatin1(ProgressText::DiffCaption);

void TakeMarks(DumpState& window, const DumpState& run) {
    window.MarkOffset = run.MarkOffset;
    window.MarkLength = run.MarkLength;
    window.DiffResume = run.DiffResume;
}

} // namespace

DifferencesCommand::DifferencesCommand(QWidget* frame) : Frame(frame) {}

void DifferencesCommand::Run(const std::vector<DumpWindow*>& windows, bool fromStart) {
    // Next Difference continues only a run that stopped at a difference.
    if (windows.size() != 2 || (!fromStart && !App->DiffActive))
        return;
    App->HelpContext = fromStart ? HC_DIFFERENCES : HC_COMPARING;
    AbortDialog progress(Frame);
    Compare(*windows[0], *windows[1], fromStart, progress);
    App->HelpContext = HC_NONE;
}

bool DifferencesCommand::Confirm(const std::string& text) {
    // A question the user asked for: no beep.
    if (MessageBox(Frame, QFile::decodeName(text.c_str()), Caption, MB_OKCANCEL) != IDOK)
        return false;
    App->HelpContext = HC_COMPARING;
    return true;
}

void DifferencesCommand::Compare(DumpWindow& a, DumpWindow& b, bool fromStart,
                                 ProgressReporter& progress) {
    // The run works on copies of the two states: while it lets messages through, a window
    // may close (its file gone at a repaint), and then the comparison is over.
    const QPointer<DumpWindow> windowA(&a), windowB(&b);
    DumpState runA = a.State(), runB = b.State();
    const CompareRequest request{fromStart, static_cast<int>(App->Capture)};
    const CompareResult result = CompareFiles(
        runA, runB, request, [this](const std::string& text) { return Confirm(text); }, progress);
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
    TakeMarks(windowA->State(), runA);
    TakeMarks(windowB->State(), runB);
    // Each window shows its own stretch; Multi-Scroll would move one to the other's.
    windowA->ShowMark(false);
    windowB->ShowMark(false);
    Frame->raise();
    Frame->activateWindow();
    if (outcome == CompareOutcome::Equal) {
        MessageBeep(0);
        MessageBox(Frame, QStringLiteral("No further differences found."), Caption,
                   MB_ICONASTERISK);
    }
    App->DiffActive = outcome == CompareOutcome::Differ;
}
