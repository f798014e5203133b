#pragma once
// Differences and Next Difference: the confirmation, the run over the files of the two dump
// windows with its progress dialog, each window shown its own differing stretch, and the
// message when there is no difference left.

#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DiffListWindow;
class DumpWindow;
struct DiffRun;
class ProgressReporter;
class HelpScope;
class QWidget;
class ViewOptions;
class ReadAheadCrew;

class DifferencesCommand {
public:
    // The frame owns the message boxes and the progress dialog, and is disabled while a
    // run lets messages through.
    // marked runs after a row of the list has marked the two windows.
    DifferencesCommand(QWidget* frame, const ViewOptions& options,
                       std::function<void()> marked = {});
    ~DifferencesCommand();

    // Compares the files of the two dump windows, given in the order they were opened,
    // from their beginnings after a confirmation; nothing unless there are exactly two.
    void Run(const std::vector<DumpWindow*>& windows);
    // Next Difference: goes on between the two windows of the last run from where it
    // stopped at a difference, whatever other windows the frame holds.
    void Next();

    // List Differences: every run between the two windows, in the Differences window.
    void List(const std::vector<DumpWindow*>& windows);
    // The Differences window, while it exists.
    DiffListWindow* ListWindow() const;
    // A run of the list shown as Next Difference shows it, and gone on from by the next.
    void ShowRun(DumpWindow& a, DumpWindow& b, const DiffRun& run);

    // The last run stopped at a difference, so Next Difference may go on.
    bool Active() const { return DiffActive; }
    // A window opened or closed: a comparison is between the two it was started on.
    void Reset();

private:
    void Start(DumpWindow& a, DumpWindow& b, bool fromStart);
    void Compare(DumpWindow& a, DumpWindow& b, bool fromStart, ProgressReporter& progress,
                 HelpScope& help);
    bool Confirm(const std::string& text, HelpScope& help);

    QWidget* Frame;
    const ViewOptions& Options;
    bool DiffActive = false;
    // The two windows the last run compared.
    QPointer<DumpWindow> PairA, PairB;
    bool Running = false;
    // While Next Difference may go on, its read-ahead threads wait here for the next run.
    std::unique_ptr<ReadAheadCrew> Crew;
    std::function<void()> OnMarked;
    QPointer<DiffListWindow> Listed;
};
