#pragma once
// Find, Find Again and Reverse Find Again in a dump window: the dialog, the search with
// its progress dialog, and what the window and the user are shown afterwards.

class DumpWindow;
class QWidget;

class FindCommand {
public:
    // frame owns the dialogs and is disabled while a search runs.
    explicit FindCommand(QWidget* frame);

    // Asks for the pattern and searches from where the dialog says.
    void Run(DumpWindow& window);
    // Searches again for the current pattern from the mark: the last Find's direction,
    // or the other one when reverse.
    void Again(DumpWindow& window, bool reverse);

private:
    void Search(DumpWindow& window, int from);

    QWidget* Frame;
};
