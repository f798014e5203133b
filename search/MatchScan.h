#pragma once
// A Find All: every match of a pattern in a file, found by a thread of its own while the
// program goes on, into a MatchList that the window lists as it fills. The file is read
// through one handle, held for the scan only, by the engine and the threads hexlark-cli find
// reads with; the matches past the list's capacity are only counted.

#include "core/Helpers.h"
#include "search/MatchList.h"
#include "view/VisibleMatches.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class MatchScan {
public:
    enum class State { Running, Done, Stopped, CannotOpen, ReadFailed };

    // Starts at once; the finder is the one Find hands the window for its pattern, so the
    // scan finds what Find finds, text encodings and letter case included. onEnd is called
    // on the scan's thread once the state is no longer Running.
    MatchScan(std::string path, std::shared_ptr<const MatchFinder> finder,
              std::function<void()> onEnd = {});
    // Stops the scan and waits for its thread.
    ~MatchScan();
    MatchScan(const MatchScan&) = delete;
    MatchScan& operator=(const MatchScan&) = delete;

    // Asks the thread to stop after the piece it is taking in; the state then says Stopped.
    void Stop();
    State Now() const { return Status.load(std::memory_order_acquire); }
    bool Running() const { return Now() == State::Running; }
    // The file's size when the scan began, and the bytes scanned so far.
    Long Size() const { return Total.load(std::memory_order_acquire); }
    Long Scanned() const { return Done.load(std::memory_order_acquire); }
    const MatchList& Matches() const { return List; }
    int PatternLength() const { return Finder->Length(); }

private:
    void Work();
    void End(State how);

    std::string Path;
    std::shared_ptr<const MatchFinder> Finder;
    std::function<void()> OnEnd;
    MatchList List;
    std::atomic<State> Status{State::Running};
    std::atomic<bool> StopWanted{false};
    std::atomic<Long> Total{0};
    std::atomic<Long> Done{0};
    std::thread Worker; // last: it starts once everything it reads is in place
};
