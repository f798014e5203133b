/*
 * Compares two files on a worker thread and collects the runs it finds in a list that other
 * threads may read meanwhile. Work publishes the first file's size, then asks the listing for one
 * run after another, copying the marks left in the two states into Runs under Lock. Progress goes
 * out and the stop request comes in through atomics, and End sets the final state before it calls
 * back.
 */
#include "compare/DiffScan.h"

#include "core/File.h"
#include "core/ProgressReporter.h"

// The run's progress as the window reads it, and the stop it asks for between blocks.
class DiffScan::Progress : public ProgressReporter {
public:
    explicit Progress(DiffScan& scan) : Scan(scan) {}
    void Begin(std::string_view, std::string_view) override {}
    void SetLabel(std::string_view) override {}
    void ShowProgress(Long position, Long, bool) override {
        Scan.Done.store(position, std::memory_order_release);
    }
    // True makes the listing give up with Cancelled, which Work turns into Stopped.
    bool PumpMessages() override { return Scan.StopWanted.load(std::memory_order_acquire); }
    void End() override {}

private:
    DiffScan& Scan;
};

std::string DiffRunLine(const DiffRun& run) {
    const bool equal = run.Outcome == CompareOutcome::Equal;
    std::string line = equal ? "equal" : run.Outcome == CompareOutcome::Ended ? "ended" : "differ";
    for (const DumpMark* m : {&run.A, &run.B}) {
        line += ' ';
        line += std::to_string(m->MarkOffset);
        if (!equal) {
            line += ' ';
            line += std::to_string(m->MarkLength);
        }
    }
    return line;
}

DiffScan::DiffScan(std::string pathA, std::string pathB, int capture, std::function<void()> onEnd)
    : PathA(std::move(pathA)), PathB(std::move(pathB)), Capture(capture), OnEnd(std::move(onEnd)),
      Worker([this] { Work(); }) {}

// Waits for the thread, which uses these members to its end. OnEnd may still run during the wait,
// so what it captures must outlive the scan, and it must not destroy the scan itself.
DiffScan::~DiffScan() {
    Stop();
    if (Worker.joinable())
        Worker.join();
}

void DiffScan::Stop() {
    StopWanted.store(true, std::memory_order_release);
}

std::size_t DiffScan::Count() const {
    const std::lock_guard<std::mutex> hold(Lock);
    return Runs.size();
}

DiffRun DiffScan::At(std::size_t index) const {
    const std::lock_guard<std::mutex> hold(Lock);
    return Runs[index];
}

void DiffScan::Work() {
    {
        ReadOnlyFile file;
        Long size = 0;
        if (!OpenAndSize(PathA, file, size)) {
            End(State::Failed);
            return;
        }
        Total.store(size, std::memory_order_release);
    }
    DumpState a, b;
    a.FileName = PathA;
    b.FileName = PathB;
    CompareListing listing(a, b, Capture);
    Progress progress(*this);
    for (;;) {
        const CompareResult result = listing.Next(progress);
        switch (result.Outcome) {
        case CompareOutcome::Differ:
        case CompareOutcome::Ended:
        case CompareOutcome::Equal: {
            // Held only within these braces: Count below locks the same mutex, which is not
            // recursive.
            const std::lock_guard<std::mutex> hold(Lock);
            Runs.push_back({result.Outcome, a, b});
            break;
        }
        case CompareOutcome::Cancelled: End(State::Stopped); return;
        default: End(State::Failed); return;
        }
        if (result.Outcome != CompareOutcome::Differ || Count() >= Capacity)
            break;
        Done.store(a.DiffResume, std::memory_order_release);
    }
    // Stored before the state, so whoever sees State::Done also sees Compared equal to Size.
    Done.store(Total.load(std::memory_order_acquire), std::memory_order_release);
    End(State::Done);
}

void DiffScan::End(State how) {
    Status.store(how, std::memory_order_release);
    if (OnEnd)
        OnEnd();
}
