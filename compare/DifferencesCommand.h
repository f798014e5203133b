#pragma once
// Differences and Next Difference: the confirmation, the run over the files of the two dump
// windows with its progress dialog, each window shown its own differing stretch, and the
// message when there is no difference left.

#include <string>
#include <vector>

class DumpWindow;
class ProgressReporter;
class QWidget;

class DifferencesCommand {
public:
    // The frame owns the message boxes and the progress dialog, and is disabled while a
    // run lets messages through.
    explicit DifferencesCommand(QWidget* frame);

    // Compares the files of the two dump windows, given in the order they were opened:
    // from their beginnings after a confirmation, or, for Next Difference, from where the
    // last run stopped at a difference.
    void Run(const std::vector<DumpWindow*>& windows, bool fromStart);

private:
    void Compare(DumpWindow& a, DumpWindow& b, bool fromStart, ProgressReporter& progress);
    bool Confirm(const std::string& text);

    QWidget* Frame;
};
