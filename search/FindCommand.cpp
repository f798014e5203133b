#include "search/FindCommand.h"

#include "core/DumpApp.h"
#include "core/HelpContexts.h"
#include "platform/MessageBox.h"
#include "search/FindDialog.h"
#include "search/FindPattern.h"
#include "search/PatternScan.h"
#include "search/SearchEngine.h"
#include "view/DumpWindow.h"
#include "widgets/AbortDialog.h"

#include <QPointer>

namespace {

void ShowFindMessage(QWidget* owner, const char* text, unsigned icon) {
    MessageBeep(0);
    MessageBox(owner, QString::fromLatin1(text), QStringLiteral("Hexlark: Find"), icon);
}

} // namespace

FindCommand::FindCommand(QWidget* frame) : Frame(frame) {}

void FindCommand::Run(DumpWindow& window) {
    App->HelpContext = HC_FIND;
    FindDialog dialog(Frame, window.State().ViewFont.IsAnsi);
    if (dialog.exec() == QDialog::Accepted) {
        App->HelpContext = HC_SEARCHING;
        // What the dialog covered is drawn before the search starts.
        window.viewport()->repaint();
        Search(window, App->FindFrom);
    }
    App->HelpContext = HC_NONE;
}

void FindCommand::Again(DumpWindow& window, bool reverse) {
    App->HelpContext = HC_SEARCHING;
    Search(window, FindAgainFrom(App->FindFrom, reverse));
    App->HelpContext = HC_NONE;
}

void FindCommand::Search(DumpWindow& window, int from) {
    SearchRequest request;
    if (App->FindLast < 0 ||
        !PatternFromHex(App->FindHistory[static_cast<std::size_t>(App->FindCurrent)],
                        request.Pattern))
        return;
    request.MatchCase = App->FindMatchCase;
    request.From = from;
    // Events run while the search pumps them; the window may close meanwhile (its file
    // gone at a repaint). The search works on a copy and the result goes back only to
    // a window that is still there.
    QPointer<DumpWindow> alive(&window);
    DumpState state = window.State();
    SearchResult result;
    {
        AbortDialog progress(Frame);
        result = SearchFile(state, request, progress);
    }
    if (alive && (result.SizeChanged || result.Outcome == SearchOutcome::CannotOpen))
        window.viewport()->update();
    switch (result.Outcome) {
    case SearchOutcome::BadPattern:
    case SearchOutcome::CannotOpen: return;
    case SearchOutcome::AtEnd:
        ShowFindMessage(Frame, "Cannot search forward from end of file.", MB_ICONHAND);
        return;
    case SearchOutcome::AtBeginning:
        ShowFindMessage(Frame, "Cannot search backward from beginning of file.", MB_ICONHAND);
        return;
    case SearchOutcome::Cancelled:
    case SearchOutcome::BlockFailed:
        // Stopped: the mark stays, and the search can be repeated.
        App->CanFindAgain = true;
        return;
    case SearchOutcome::Found:
    case SearchOutcome::NotFound: break;
    }
    App->CanFindAgain = true;
    if (!alive)
        return;
    window.State().MarkOffset = state.MarkOffset;
    window.State().MarkLength = state.MarkLength;
    window.ShowMark(true);
    Frame->raise();
    if (result.Outcome == SearchOutcome::NotFound)
        ShowFindMessage(Frame, "Cannot find string in file.", MB_ICONASTERISK);
}
