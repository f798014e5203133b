#pragma once
// Differences and Next Difference: the confirmation, the run over the files of the two dump
// windows with its progress dialog, each window shown its own differing stretch, and the
// message when there is no difference left.

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

class DumpWindow;
class ProgressReporter;
class HelpScope;
class QWidget;
class ViewOptions;
class ReadAheadCrew;

class DifferencesCommand {
public:
    // The frame owns the message boxes and the progress dialog, and is disabled while a
    // run lets messages through.
    DifferencesCommand(QWidget* frame, const ViewOptions& options);
    ~DifferencesCommand();

    // Compares the files of the two dump windows, given in the order they were opened,
    // from their beginnings after a confirmation; nothing unless there are exactly two.
    void Run(const std::vector<DumpWindow*>& windows);
    // Next Difference: goes on between the two windows of the last run from where it
    // stopped at a difference, whatever other windows the frame holds.
    void Next();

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
};
