#pragma once
// One run of Differences or Next Difference over the files of two dump windows: the start
// positions, the block loop with both files open for the whole run, and the marks and
// resume points of its outcome. The confirmation box, the messages and the menu state are
// the caller's; the outcome says which of them apply.

#include "compare/DiffEngine.h"
#include "core/DumpState.h"
#include "core/ProgressReporter.h"

#include <functional>
#include <memory>
#include <string>

class ReadAheadCrew;

struct CompareRequest {
    bool FromStart = true; // Differences; false for Next Difference
    int Capture = DefaultCapture;
    // Whole equal blocks may be taken from worker threads that read ahead; false reads
    // every block in the run's own thread.
    bool UseReadAhead = true;
    // Worker threads kept between runs; without them a run starts its own, once it is long
    // enough to pay for them.
    ReadAheadCrew* Crew = nullptr;
};

enum class CompareOutcome {
    Differ,     // stopped at a difference: both stretches are marked
    Ended,      // one file ended while agreeing with the other: the extra bytes are marked
    Equal,      // both ended together with no difference: both marked at their ends
    Cancelled,  // the user stopped it; nothing changed
    Declined,   // the confirmation was answered with Cancel; nothing changed
    CannotOpen, // a file could not be opened; the windows to repaint are flagged
    ReadFailed, // a file could not be read; the windows to repaint are flagged
};

struct CompareResult {
    CompareOutcome Outcome = CompareOutcome::CannotOpen;
    bool RepaintA = false;
    bool RepaintB = false;
};

// "Compare files A and B", each name shortened to at most 40 characters, its control
// characters then written as escapes.
std::string ConfirmationText(const std::string& nameA, const std::string& nameB);

// Asked with the confirmation text before a run from the start; false declines.
using ConfirmCompare = std::function<bool(const std::string&)>;

// Compares the file of a (the window opened first) with that of b. Reads FileName and,
// for Next Difference, DiffResume; on Differ, Ended and Equal sets MarkOffset, MarkLength
// and DiffResume of both windows.
CompareResult CompareFiles(DumpState& a, DumpState& b, const CompareRequest& request,
                           const ConfirmCompare& confirm, ProgressReporter& progress);

// Differences and then Next Difference, run after run, as hexlark-cli diff lists them. Both
// files are opened once and taken at their sizes then (a file that shrinks ends where the
// reading finds it ending), and one reader reads ahead for all the runs. Each run's outcome
// and marks are those that CompareFiles gives the windows, run after run, on files that stay
// as they are.
class CompareListing {
public:
    CompareListing(DumpState& a, DumpState& b, int capture);
    ~CompareListing();
    CompareListing(const CompareListing&) = delete;
    CompareListing& operator=(const CompareListing&) = delete;

    // The next run: the first from the beginnings, every later one from the resume points
    // that the last one set. Fails as CompareFiles does when a file cannot be opened or read.
    CompareResult Next();
    // The same, showing its progress and stopping as the reporter asks (Cancelled).
    CompareResult Next(ProgressReporter& progress);

private:
    struct Files;
    std::unique_ptr<Files> Open;
};
