#pragma once
// Find All: the Find dialog for a pattern, then every match of it in the active window's
// file listed in the Matches window while a scan in the background finds them. The pattern
// joins Find's history, so Find Again goes on from a match chosen in the list.

#include <QPointer>
#include <functional>

class DumpWindow;
class FindCommand;
class MatchesWindow;
class QWidget;
class ViewOptions;

class FindAllCommand {
public:
    // frame owns the dialog and the Matches window; marked runs after a row is marked,
    // listed after the list changed.
    FindAllCommand(QWidget* frame, const ViewOptions& options, FindCommand& find,
                   std::function<void()> marked, std::function<void()> listed = {});

    void Run(DumpWindow& window);
    // The Matches window, while it exists.
    MatchesWindow* List() const;

private:
    QWidget* Frame;
    const ViewOptions& Options;
    FindCommand& Find;
    std::function<void()> OnMarked;
    std::function<void()> OnListed;
    QPointer<MatchesWindow> Matches;
};
