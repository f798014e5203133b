#pragma once
// List Differences: Differences and then Next Difference run after run over two files, as
// hexlark-cli diff lists them, by a thread of its own while the program goes on. Each run is
// kept with the marks and resume points it gives the two windows, so that a run chosen from
// the list can be shown as Next Difference would have shown it and compared on from.

#include "compare/CompareRun.h"
#include "core/DumpState.h"
#include "core/Helpers.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct DiffRun {
    CompareOutcome Outcome = CompareOutcome::Differ; // Differ, Ended or Equal
    DumpMark A, B; // the marks and resume points the run gives each window
};

// "differ 100 1 100 5", "ended ...", "equal 200 200": the run as hexlark-cli diff writes it.
std::string DiffRunLine(const DiffRun& run);

class DiffScan {
public:
    enum class State { Running, Done, Stopped, Failed };
    // The most runs kept; past them the comparison stops, as two files that differ in
    // every other byte would fill memory otherwise.
    static constexpr std::size_t Capacity = 1'000'000;

    // Starts at once, comparing from the beginnings with the capture range. onEnd is called
    // on the comparison's thread once the state is no longer Running.
    DiffScan(std::string pathA, std::string pathB, int capture, std::function<void()> onEnd = {});
    ~DiffScan();
    DiffScan(const DiffScan&) = delete;
    DiffScan& operator=(const DiffScan&) = delete;

    // Asks the thread to stop after the block pair it is comparing.
    void Stop();
    State Now() const { return Status.load(std::memory_order_acquire); }
    bool Running() const { return Now() == State::Running; }
    // The first file's size and how far into it the comparison has come.
    Long Size() const { return Total.load(std::memory_order_acquire); }
    Long Compared() const { return Done.load(std::memory_order_acquire); }
    std::size_t Count() const;
    DiffRun At(std::size_t index) const;

private:
    class Progress;
    void Work();
    void End(State how);

    std::string PathA, PathB;
    int Capture;
    std::function<void()> OnEnd;
    mutable std::mutex Lock;
    std::vector<DiffRun> Runs; // under Lock
    std::atomic<State> Status{State::Running};
    std::atomic<bool> StopWanted{false};
    std::atomic<Long> Total{0};
    std::atomic<Long> Done{0};
    std::thread Worker; // last: it starts once everything it reads is in place
};
