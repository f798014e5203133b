/*
 * Asks for a pattern through the Find dialog, stores it as the current one in the state shared
 * with Find, and hands the scan to a Matches window that is made at the first accepted run and
 * reused while it exists. Run returns once the scan has started; from then on the callbacks carry
 * changes in the list to the owner.
 */
#include "search/FindAllCommand.h"

#include "core/HelpContexts.h"
#include "platform/Help.h"
#include "platform/OuterGeometry.h"
#include "search/FindCommand.h"
#include "search/FindDialog.h"
#include "search/MatchesWindow.h"
#include "search/PatternScan.h"
#include "view/DumpWindow.h"
#include "view/ViewOptions.h"

FindAllCommand::FindAllCommand(QWidget* frame, const ViewOptions& options, FindCommand& find,
                               std::function<void()> marked, std::function<void()> listed)
    : Frame(frame), Options(options), Find(find), OnMarked(std::move(marked)),
      OnListed(std::move(listed)) {}

MatchesWindow* FindAllCommand::List() const {
    return Matches;
}

void FindAllCommand::Run(DumpWindow& window) {
    HelpScope help(HC_FIND);
    FindState& state = Find.State();
    state.ShowInCase(Options.LCHex);
    FindDialog dialog(Frame, window.State().ViewFont.IsAnsi, state, Options, window.Fonts(),
                      window.Decoder());
    dialog.ForEveryMatch();
    if (dialog.exec() != QDialog::Accepted)
        return;
    FindChoice choice = dialog.Choice();
    // Find's own start stays as the user last chose it there.
    choice.From = state.FindFrom;
    state.Take(choice, Options.LCHex);
    FindAllRequest request;
    if (!PatternFromHex(*state.Current(), request.Pattern))
        return;
    request.MatchCase = state.FindMatchCase;
    request.IsAnsi = window.State().ViewFont.IsAnsi;
    // The scan goes on after Run has returned, so the request is given the shared pointer and not
    // a bare one.
    request.Decoder = window.SharedDecoder();
    state.CanFindAgain = true;
    if (!Matches) {
        Matches = new MatchesWindow(Frame, Options);
        QObject::connect(Matches, &MatchesWindow::Marked, Frame, [this] { OnMarked(); });
        QObject::connect(Matches, &MatchesWindow::Listed, Frame, [this] {
            // OnListed is empty by the constructor's default and is tested first; OnMarked is
            // called untested, so a caller must supply it.
            if (OnListed)
                OnListed();
        });
        // Below the frame where the screen has room, else over its lower part: whole on
        // the screen, title bar and borders included.
        const QRect f = Frame->frameGeometry();
        PlaceScrolling(Matches, QPoint(f.left() + 40, f.bottom() + 8), Matches->size(), 0);
    }
    // The list comes up without taking the keyboard focus from the window in use.
    Matches->setAttribute(Qt::WA_ShowWithoutActivating);
    Matches->Start(window, request);
    Matches->show();
    Matches->raise();
}
