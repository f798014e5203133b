#pragma once
// Find, Find Again and Reverse Find Again in a dump window: the dialog, the search with
// its progress dialog, and what the window and the user are shown afterwards. The
// command keeps this run's patterns and choices.

#include "search/FindState.h"

class DumpWindow;
class QWidget;
class ViewOptions;

class FindCommand {
public:
    // frame owns the dialogs and is disabled while a search runs.
    FindCommand(QWidget* frame, const ViewOptions& options);

    // Asks for the pattern and searches from where the dialog says.
    void Run(DumpWindow& window);
    // Searches again for the current pattern from the mark: the last Find's direction,
    // or the other one when reverse.
    void Again(DumpWindow& window, bool reverse);

    // A pattern was searched for, so Find Again and Reverse Find Again may run.
    bool CanFindAgain() const { return Find.CanFindAgain; }
    const FindState& State() const { return Find; }
    FindState& State() { return Find; }

private:
    void Search(DumpWindow& window, SearchFrom from);

    QWidget* Frame;
    const ViewOptions& Options;
    FindState Find;
};
