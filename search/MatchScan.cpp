#include "search/MatchScan.h"

#include "core/File.h"
#include "search/ParallelScan.h"

#include <algorithm>

MatchScan::MatchScan(std::string path, std::shared_ptr<const MatchFinder> finder,
                     std::function<void()> onEnd)
    : Path(std::move(path)), Finder(std::move(finder)), OnEnd(std::move(onEnd)),
      Worker([this] { Work(); }) {}

MatchScan::~MatchScan() {
    Stop();
    if (Worker.joinable())
        Worker.join();
}

void MatchScan::Stop() {
    StopWanted.store(true, std::memory_order_release);
}

void MatchScan::Work() {
    ReadOnlyFile file;
    Long size = 0;
    if (!OpenAndSize(Path, file, size)) {
        End(State::CannotOpen);
        return;
    }
    Total.store(size, std::memory_order_release);
    bool stopped = false;
    // The file is read on a few threads, as hexlark-cli find reads it; the matches come here
    // in file order. Once the list is full the rest are only counted, which is quicker.
    const bool read = ScanFileForward(
        file, size, *Finder, ParallelScanShapeFor(size), [&](Long first, const int* at, int count) {
            List.Add(first, at, count);
            Done.store(std::max(Done.load(std::memory_order_relaxed), first), std::memory_order_release);
            if (StopWanted.load(std::memory_order_acquire)) {
                stopped = true;
                return ScanGoesOn::Stopped;
            }
            return List.Listed() < MatchList::Capacity ? ScanGoesOn::Listing : ScanGoesOn::Counting;
        });
    if (read && !stopped)
        Done.store(size, std::memory_order_release);
    End(!read ? State::ReadFailed : stopped ? State::Stopped : State::Done);
}

void MatchScan::End(State how) {
    Status.store(how, std::memory_order_release);
    if (OnEnd)
        OnEnd();
}
