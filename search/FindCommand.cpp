#include "search/FindCommand.h"

#include "core/HelpContexts.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "search/FindDialog.h"
#include "search/FindPattern.h"
#include "search/PatternMatcher.h"
#include "search/PatternScan.h"
#include "search/SearchEngine.h"
#include "view/DumpWindow.h"
#include "view/ViewOptions.h"
#include "widgets/AbortDialog.h"

#include <QPointer>
#include <memory>

namespace {

QString FindCaption() {
    return QStringLiteral("Hexlark: Find");
}

} // namespace

FindCommand::FindCommand(QWidget* frame, const ViewOptions& options)
    : Frame(frame), Options(options) {}

void FindCommand::Run(DumpWindow& window) {
    HelpScope help(HC_FIND);
    // The list shows every entry in the digit case of the option as it is now.
    Find.ShowInCase(Options.LCHex);
    FindDialog dialog(Frame, window.State().ViewFont.IsAnsi, Find, Options, window.Fonts(),
                      window.Decoder());
    if (dialog.exec() != QDialog::Accepted)
        return;
    Find.Take(dialog.Choice(), Options.LCHex);
    help.Set(HC_SEARCHING);
    // What the dialog covered is drawn before the search starts.
    window.viewport()->repaint();
    Search(window, Find.FindFrom);
}

void FindCommand::Again(DumpWindow& window, bool reverse) {
    const HelpScope help(HC_SEARCHING);
    Search(window, FindAgainFrom(Find.FindFrom, reverse));
}

void FindCommand::Search(DumpWindow& window, SearchFrom from) {
    SearchRequest request;
    const std::string* pattern = Find.Current();
    if (!pattern || !PatternFromHex(*pattern, request.Pattern))
        return;
    request.MatchCase = Find.FindMatchCase;
    request.From = from;
    const std::shared_ptr<const TextDecoder> decoder = window.SharedDecoder();
    request.Decoder = decoder.get();
    // Events run while the search pumps them; the window may close meanwhile (its file
    // gone at a repaint). The search works on a copy and the result goes back only to
    // a window that is still there.
    QPointer<DumpWindow> alive(&window);
    DumpState state = window.State();
    SearchResult result;
    {
        AbortDialog progress(Frame, Options);
        result = SearchFile(state, request, progress);
    }
    if (alive && (result.SizeChanged || result.Outcome == SearchOutcome::CannotOpen))
        window.viewport()->update();
    switch (result.Outcome) {
    case SearchOutcome::BadPattern:
    case SearchOutcome::CannotOpen: return;
    case SearchOutcome::AtEnd:
        ShowError(Frame, QStringLiteral("Cannot search forward from end of file."), FindCaption());
        return;
    case SearchOutcome::AtBeginning:
        ShowError(Frame, QStringLiteral("Cannot search backward from beginning of file."),
                  FindCaption());
        return;
    case SearchOutcome::Cancelled:
    case SearchOutcome::BlockFailed:
        // Stopped: the mark stays, and the search can be repeated.
        Find.CanFindAgain = true;
        return;
    case SearchOutcome::Found:
    case SearchOutcome::NotFound: break;
    }
    Find.CanFindAgain = true;
    if (!alive)
        return;
    window.ShowMatches(std::make_shared<PatternMatcher>(request.Pattern, request.MatchCase,
                                                        state.ViewFont.IsAnsi, request.Decoder));
    window.SetMark({state.MarkOffset, state.MarkLength, window.State().DiffResume});
    window.ShowMark(true);
    Frame->raise();
    if (result.Outcome == SearchOutcome::NotFound)
        ShowInfo(Frame, QStringLiteral("Cannot find string in file."), FindCaption());
}
