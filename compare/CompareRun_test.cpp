/*
 * Checks the compare runs by their outcome, by the mark and resume point each one leaves in both
 * windows, and often by the exact sequence of progress calls. Most tests write two files to a
 * temporary folder, point a window at each and run from the start. The helpers then repeat with
 * FromStart false while the outcome is Differ, so the resume points one run sets are the next
 * run's starting positions. Expected values are spelled out for small cases. For larger ones a
 * second way of running the same files supplies them: no read-ahead, separate runs instead of a
 * listing, or a small file instead of a huge one.
 */
#include "compare/CompareRun.h"
#include "compare/ReadAhead.h"
#include "core/BlockRead.h"
#include "tests/CompareMarks.h"
#include "tests/HugeFiles.h"
#include "tests/RecordingProgress.h"
#include "tests/TempDir.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace {

// What one run leaves behind. The defaulted comparison lets whole lists of runs be compared at
// once, so a missing or extra run fails a test just as a wrong mark does.
struct RunResult {
    CompareOutcome Outcome;
    Mark A;
    Mark B;
    bool operator==(const RunResult&) const = default;
};

// Lets the test library print readable values when a comparison fails. It has to stay in the
// namespace of RunResult, because the library finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const RunResult& r) {
    return out << static_cast<int>(r.Outcome) << " " << r.A << " " << r.B;
}

// Only the name is set, and the marks and the resume point keep their defaults of zero. A test of
// Next Difference that needs another starting point sets DiffResume itself.
DumpState WindowOn(const std::string& path) {
    DumpState w;
    w.FileName = path;
    return w;
}

// Stands in for the confirmation box wherever the question itself isn't under test.
bool Yes(const std::string&) {
    return true;
}

// Differences, then Next Difference for as long as runs stop at a difference.
std::vector<RunResult> AllRuns(DumpState& a, DumpState& b, int capture) {
    // The windows come in by reference and keep their state between turns: each run writes
    // DiffResume into a and b, and the next one reads it there.
    std::vector<RunResult> runs;
    CompareRequest request{true, capture};
    // The limit keeps a run that fails to move its resume points from looping for ever. The list
    // would then hold 100 entries and fail the comparison instead of hanging the test.
    for (int guard = 0; guard < 100; ++guard) {
        SilentProgress progress;
        const CompareOutcome outcome = CompareFiles(a, b, request, Yes, progress).Outcome;
        runs.push_back({outcome, MarkOf(a), MarkOf(b)});
        if (outcome != CompareOutcome::Differ)
            break;
        request.FromStart = false;
    }
    return runs;
}

// The runs and the whole progress protocol of Differences and every Next Difference after
// it, with or without the read-ahead; act is called before each block with its count.
struct RecordedRuns {
    std::vector<RunResult> Runs;
    std::vector<std::string> Events;
    bool operator==(const RecordedRuns&) const = default;
};

// Both windows are taken by value, so a caller can record the same pair twice, with and without
// reading ahead, and both recordings begin from the same marks and resume points.
RecordedRuns RecordRuns(DumpState a, DumpState b, bool readAhead,
                        const std::function<void(int)>& act = {}) {
    RecordedRuns recorded;
    CompareRequest request{true, DefaultCapture, readAhead};
    // One recorder serves all the runs, so Events holds their calls end to end, and a call that
    // moved from one run to the next would show as well.
    RecordingProgress progress;
    progress.BeforeBlock = act;
    for (int guard = 0; guard < 100; ++guard) {
        const CompareOutcome outcome = CompareFiles(a, b, request, Yes, progress).Outcome;
        recorded.Runs.push_back({outcome, MarkOf(a), MarkOf(b)});
        if (outcome != CompareOutcome::Differ)
            break;
        request.FromStart = false;
    }
    recorded.Events = progress.Events;
    return recorded;
}

// Linux lists one entry per thread of the process in this folder. With the error code passed, a
// folder that can't be opened gives an empty loop and a count of 0 rather than an exception.
int ThreadCount() {
    std::error_code ec;
    int count = 0;
    for ([[maybe_unused]] const auto& task :
         std::filesystem::directory_iterator("/proc/self/task", ec))
        ++count;
    return count;
}

// A joined thread can stay listed for a moment after its join returns, until the kernel
// has released it; one that was never joined stays for good.
int ThreadCountSettledAt(int expected) {
    // Waits at most 500 times 10 ms, about five seconds, and returns the last count either way, so
    // the caller's comparison reports a thread that stayed.
    for (int tries = 0; tries < 500 && ThreadCount() != expected; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ThreadCount();
}

} // namespace

// Each case lists every run with its marks as offset, length, resume point. When a file
// contributes no bytes to a difference its mark still has length 1. With five bytes inserted at
// 100, A is marked {100, 1, 100} and resumes where it stopped, while B is marked {100, 5, 105}.
// The remaining 100 bytes then agree, and the files end at 200 and 205.
TEST(CompareRun, TheNamedCasesRunToTheirEnd) {
    const std::string a200 = Ascending200();
    std::string changed = a200;
    changed[100] = '\xFF';
    std::string inserted = a200;
    inserted.insert(100, 5, '\xFF');
    std::string swapped = a200;
    std::swap(swapped[100], swapped[101]);
    const std::string block = RandomBytes(BlockSize, 1);
    // 100,000 bytes are three blocks of 32,767 and a last one of 1,699, so the identical case
    // covers both full blocks and a partial one.
    const std::string big = RandomBytes(100000, 2);
    using O = CompareOutcome;
    // At an end the mark has length 1 plus the extra bytes. For 1,000 bytes against 1,010 the
    // shorter file gets length 1 and the longer one 10 + 1 = 11, and both resume points stay at
    // 1,000, where the agreement stopped. In the tie case the first run skips one byte of B only,
    // so A resumes at 100 and B at 101. Those two bytes are equal, and the next run stops at 101
    // and 102.
    const struct {
        const char* name;
        std::string A;
        std::string B;
        int capture;
        std::vector<RunResult> runs;
    } cases[] = {
        {"identical", big, big, 250, {{O::Equal, {100000, 1, 100000}, {100000, 1, 100000}}}},
        {"empty", "", "", 250, {{O::Equal, {0, 1, 0}, {0, 1, 0}}}},
        {"ten more",
         big.substr(0, 1000),
         big.substr(0, 1010),
         250,
         {{O::Ended, {1000, 1, 1000}, {1000, 11, 1000}}}},
        {"one block",
         block,
         block + "12345",
         250,
         {{O::Ended, {BlockSize, 1, BlockSize}, {BlockSize, 6, BlockSize}}}},
        {"changed at 100",
         a200,
         changed,
         250,
         {{O::Differ, {100, 1, 101}, {100, 1, 101}}, {O::Equal, {200, 1, 200}, {200, 1, 200}}}},
        {"five inserted",
         a200,
         inserted,
         250,
         {{O::Differ, {100, 1, 100}, {100, 5, 105}}, {O::Equal, {200, 1, 200}, {205, 1, 205}}}},
        // With R = 1 a swapped pair ties between (0, 1) and (1, 0); the first wins.
        {"R = 1 tie",
         a200,
         swapped,
         1,
         {{O::Differ, {100, 1, 100}, {100, 1, 101}},
          {O::Differ, {101, 1, 102}, {102, 1, 102}},
          {O::Equal, {200, 1, 200}, {200, 1, 200}}}},
        {"swap, R = 250",
         a200,
         swapped,
         250,
         {{O::Differ, {100, 2, 102}, {100, 2, 102}}, {O::Equal, {200, 1, 200}, {200, 1, 200}}}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        DumpState a = WindowOn(dir.Write("a", c.A));
        DumpState b = WindowOn(dir.Write("b", c.B));
        EXPECT_EQ(AllRuns(a, b, c.capture), c.runs) << c.name;
    }
}

// Pins the exact order of progress calls. Each offset is shown before its block is compared, and a
// pump follows a block that agreed when more is to come. The last, partial block at 98,301 is
// followed directly by the end.
TEST(CompareRun, FollowsTheProgressProtocolWithBothFilesOpen) {
    TempDir dir;
    const std::string bytes = RandomBytes(100000, 3);
    DumpState a = WindowOn(dir.Write("a", bytes));
    DumpState b = WindowOn(dir.Write("b", bytes));
    RecordingProgress progress;
    int handles = 0;
    // Stop is asked at every pump, which makes it a place to look at the process in the middle of
    // a run. Returning false lets the run go on.
    progress.Stop = [&](int) {
        handles += OpenHandlesTo(a.FileName) + OpenHandlesTo(b.FileName);
        return false;
    };
    std::string asked;
    const auto confirm = [&](const std::string& text) {
        asked = text;
        return true;
    };
    EXPECT_EQ(CompareFiles(a, b, {true, 250}, confirm, progress).Outcome, CompareOutcome::Equal);
    EXPECT_EQ(asked, "Compare files " + ShortenPath(a.FileName, 40) + " and " +
                         ShortenPath(b.FileName, 40));
    EXPECT_EQ(progress.Events,
              (std::vector<std::string>{
                  "begin Hexlark: Differences / Searching from offset", "show 0 100000 forward",
                  "pump", "show 32767 100000 forward", "pump", "show 65534 100000 forward", "pump",
                  "show 98301 100000 forward", "end"}));
    // Three pumps with one handle to each of two files give 6. A file closed and reopened between
    // blocks, or opened twice, would change the sum.
    EXPECT_EQ(handles, 2 * 3);
    // Both files must be closed by the time CompareFiles returns, not merely when the windows go
    // away.
    EXPECT_EQ(OpenHandlesTo(a.FileName) + OpenHandlesTo(b.FileName), 0);

    std::string other = bytes;
    // Offset 40,000 lies in the second block, which covers 32,767 to 65,533. That block therefore
    // gets no pump: the label changes, the offset of the difference is shown, and the progress
    // ends.
    other[40000] ^= 1;
    b = WindowOn(dir.Write("b", other));
    // The recorder is replaced so that the events of the first run don't precede those of this
    // one. Window a keeps its resume point of 100,000, which a run from the start must ignore.
    progress = RecordingProgress();
    EXPECT_EQ(CompareFiles(a, b, {true, 250}, Yes, progress).Outcome, CompareOutcome::Differ);
    EXPECT_EQ(progress.Events,
              (std::vector<std::string>{
                  "begin Hexlark: Differences / Searching from offset", "show 0 100000 forward",
                  "pump", "show 32767 100000 forward", "label Analysing difference at",
                  "show 40000 100000 forward", "end"}));
}

TEST(CompareRun, DeclinedCancelledAndMissingLeaveEverythingAsItWas) {
    TempDir dir;
    const std::string bytes = RandomBytes(5 * BlockSize, 4);
    const std::string pathA = dir.Write("a", bytes), pathB = dir.Write("b", bytes);
    // Three different values, none of them a default, so that a run which writes or clears just
    // one of the fields is noticed.
    const Mark before{7, 3, 9};
    // Declining and failing to open both happen before the progress begins, so nothing is shown
    // for them. A cancelled run has begun its progress and must end it. Only the window whose file
    // can't be opened is flagged for repainting. Pumps count from 1, so a stopAtPump of 0 stops
    // nothing.
    const struct {
        const char* name;
        std::string A;
        std::string B;
        bool confirm;
        int stopAtPump;
        CompareOutcome outcome;
        bool repaintA;
        bool repaintB;
        bool progressShown;
    } cases[] = {
        {"declined", pathA, pathB, false, 0, CompareOutcome::Declined, false, false, false},
        {"cancelled", pathA, pathB, true, 2, CompareOutcome::Cancelled, false, false, true},
        {"A missing", dir.File("none"), pathB, true, 0, CompareOutcome::CannotOpen, true, false,
         false},
        {"B a folder", pathA, dir.Path(), true, 0, CompareOutcome::CannotOpen, false, true, false},
    };
    for (const auto& c : cases) {
        DumpState a = WindowOn(c.A), b = WindowOn(c.B);
        for (DumpState* w : {&a, &b}) {
            w->MarkOffset = before.Offset;
            w->MarkLength = before.Length;
            w->DiffResume = before.Resume;
        }
        RecordingProgress progress;
        progress.Stop = [&](int pump) {
            return pump == c.stopAtPump;
        };
        const CompareResult result = CompareFiles(
            a, b, {true, 250}, [&](const std::string&) { return c.confirm; }, progress);
        EXPECT_EQ(result.Outcome, c.outcome) << c.name;
        EXPECT_EQ(result.RepaintA, c.repaintA) << c.name;
        EXPECT_EQ(result.RepaintB, c.repaintB) << c.name;
        EXPECT_EQ(progress.Begun, c.progressShown ? 1 : 0) << c.name;
        // Begin and end have to balance on every path: both 1 for the cancelled case, both 0 for
        // the others.
        EXPECT_EQ(progress.Ended, progress.Begun) << c.name;
        EXPECT_EQ(MarkOf(a), before) << c.name;
        EXPECT_EQ(MarkOf(b), before) << c.name;
    }
}

TEST(CompareRun, AReadErrorEndsTheRunWithNothingChanged) {
    // A kernel attribute that opens with a size of a page but fails every read.
    const std::string failing = "/sys/class/net/lo/speed";
    // The attribute depends on the system, so it is tried first. The test needs a file that opens,
    // reports a size above zero and then returns a negative count for a read; anything else skips
    // the test.
    ReadOnlyFile probe;
    char byte;
    if (!probe.Open(failing) || probe.Size() <= 0 || probe.ReadAt(0, &byte, 1) >= 0)
        GTEST_SKIP() << "no file here fails its reads";
    TempDir dir;
    // The failing file takes each side in turn, because the repaint flag has to name the window
    // whose read failed and leave the other alone.
    for (const bool failingIsA : {true, false}) {
        const std::string other = dir.Write("other", std::string(4096, '\0'));
        DumpState a = WindowOn(failingIsA ? failing : other);
        DumpState b = WindowOn(failingIsA ? other : failing);
        // Only the offset is set, so the unchanged state expected below is {7, 0, 0}: the 7 from
        // here, with length and resume point at their defaults.
        a.MarkOffset = b.MarkOffset = 7;
        RecordingProgress progress;
        const CompareResult result = CompareFiles(a, b, {true, 250}, Yes, progress);
        EXPECT_EQ(result.Outcome, CompareOutcome::ReadFailed);
        EXPECT_EQ(result.RepaintA, failingIsA);
        EXPECT_EQ(result.RepaintB, !failingIsA);
        // Both files opened, so the progress had begun before the read failed, and it must still
        // be ended exactly once.
        EXPECT_EQ(progress.Ended, 1);
        EXPECT_EQ(MarkOf(a), (Mark{7, 0, 0}));
        EXPECT_EQ(MarkOf(b), (Mark{7, 0, 0}));
    }
}

// File b is the first file without its first 50 bytes, so offset 50 in a lines up with offset 0 in
// b. The remaining 150 bytes agree, and the ends are marked at 200 and 150. Starting both files at
// the same offset, or from the beginning, would report a difference.
TEST(CompareRun, NextDifferenceAsksNothingAndStartsAtTheResumePoints) {
    TempDir dir;
    const std::string bytes = Ascending200();
    DumpState a = WindowOn(dir.Write("a", bytes));
    DumpState b = WindowOn(dir.Write("b", bytes.substr(50)));
    a.DiffResume = 50;
    b.DiffResume = 0;
    SilentProgress progress;
    bool asked = false;
    const auto confirm = [&](const std::string&) {
        // The assignment is also the returned value: it records that the question was asked and
        // answers yes, so a wrongly asked question shows up in the flag and not as a declined run.
        return asked = true;
    };
    EXPECT_EQ(CompareFiles(a, b, {false, 250}, confirm, progress).Outcome, CompareOutcome::Equal);
    EXPECT_FALSE(asked);
    EXPECT_EQ(MarkOf(a), (Mark{200, 1, 200}));
    EXPECT_EQ(MarkOf(b), (Mark{150, 1, 150}));
}

TEST(CompareRun, AFileThatChangesDuringTheRunGivesMarksInsideIt) {
    // Two copies of 100,000 bytes that differ at 50,000. The run shows progress at 0 and
    // 32,767 for the block pairs and at 50,000 for the difference.
    const std::string bytes = RandomBytes(100000, 5);
    std::string other = bytes;
    other[50000] ^= 1;
    using O = CompareOutcome;
    // Sizes are taken from what the reading finds, not from the start of the run. If A is cut to
    // 40,000 before the second block, that block gives 7,233 bytes of A and 32,767 of B. B's mark
    // covers the rest of this block only, 65,534 - 40,000 + 1 = 25,535, not the rest of the file.
    // If A is cut to 50,000 while the difference is being analysed, A has no byte left to skip, so
    // it resumes at 50,000 and B at 50,001.
    const struct {
        const char* name;
        int atShow;
        Long sizeA; // -1 keeps the file
        Long sizeB;
        RunResult result;
    } cases[] = {
        {"A shrinks", 2, 40000, -1, {O::Ended, {40000, 1, 40000}, {40000, 25535, 40000}}},
        {"both shrink", 2, 40000, 40000, {O::Equal, {40000, 1, 40000}, {40000, 1, 40000}}},
        {"A grows", 2, 300000, -1, {O::Differ, {50000, 1, 50001}, {50000, 1, 50001}}},
        {"A shrinks to the difference",
         3,
         50000,
         -1,
         {O::Differ, {50000, 1, 50000}, {50000, 1, 50001}}},
        {"both vanish under the first block", 1, 0, 0, {O::Equal, {0, 1, 0}, {0, 1, 0}}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        DumpState a = WindowOn(dir.Write("a", bytes));
        DumpState b = WindowOn(dir.Write("b", other));
        RecordingProgress progress;
        // The change is made from inside the run, at a show counted from 1, which comes before the
        // bytes at that offset are read. This fixes the moment of the change without a second
        // thread or any timing.
        progress.BeforeBlock = [&](int show) {
            if (show != c.atShow)
                return;
            if (c.sizeA >= 0)
                Truncate(a.FileName, c.sizeA);
            if (c.sizeB >= 0)
                Truncate(b.FileName, c.sizeB);
        };
        const CompareOutcome outcome = CompareFiles(a, b, {true, 250}, Yes, progress).Outcome;
        EXPECT_EQ((RunResult{outcome, MarkOf(a), MarkOf(b)}), c.result) << c.name;
    }
}

// A's point of 150 is brought back to its end at 100, while B keeps 150, which is still inside its
// 200 bytes. A then has nothing left against 50 bytes of B, so the run ends at once with B marked
// 50 + 1 = 51 long.
TEST(CompareRun, AResumePointPastAShrunkFileStartsAtItsEnd) {
    TempDir dir;
    const std::string bytes = Ascending200();
    DumpState a = WindowOn(dir.Write("a", bytes.substr(0, 100)));
    DumpState b = WindowOn(dir.Write("b", bytes));
    a.DiffResume = 150;
    b.DiffResume = 150;
    SilentProgress progress;
    EXPECT_EQ(CompareFiles(a, b, {false, 250}, Yes, progress).Outcome, CompareOutcome::Ended);
    EXPECT_EQ(MarkOf(a), (Mark{100, 1, 100}));
    EXPECT_EQ(MarkOf(b), (Mark{150, 51, 150}));
}

TEST(CompareRun, ConfirmationTextShortensLongPaths) {
    const std::string a = "/home/someone/projects/hexlark/data/very/deep/folder/first.bin";
    const std::string b = "/srv/shared/archive/2024/backups/second-copy-of-the-file.bin";
    const std::string text = ConfirmationText(a, b);
    EXPECT_EQ(text, "Compare files " + ShortenPath(a, 40) + " and " + ShortenPath(b, 40));
    // The limit of 40 applies to each name on its own, so the whole text may grow by 80 characters
    // beyond its fixed words.
    EXPECT_LE(text.size(), std::string("Compare files  and ").size() + 2 * 40);
    EXPECT_EQ(ConfirmationText("x", "y"), "Compare files x and y");
    // On one line, whatever the names hold.
    EXPECT_EQ(ConfirmationText("/a\nb", "/c\td"), "Compare files /a\\x0Ab and /c\\x09d");
}

namespace {

// The number of bytes in one read-ahead chunk. The tests place their changes relative to it, so
// they still fall on the intended side of a chunk boundary if the block count of a chunk is
// changed.
constexpr Long Chunk = ReadAheadChunkBlocks * BlockSize;

// XOR with a value other than zero changes a byte whatever it held, so each listed offset is
// certain to differ. An offset listed twice would be restored. Offsets must lie inside the string.
std::string Flipped(std::string bytes, std::initializer_list<Long> offsets) {
    for (const Long at : offsets)
        bytes[static_cast<std::size_t>(at)] ^= 0x5A;
    return bytes;
}

} // namespace

// Runs each pair with and without reading ahead and demands identical runs and identical progress
// events. The sizes and offsets sit around chunk boundaries, where the change from whole equal
// chunks to single blocks, or to a new run, could lose or repeat a block.
TEST(CompareRun, ReadingAheadGivesTheResultsAndProtocolOfReadingEveryBlock) {
    const std::string bytes = RandomBytes(3 * Chunk + 1000, 6);
    std::string inserted = bytes;
    inserted.insert(static_cast<std::size_t>(Chunk / 2), 5, '\x77');
    const struct {
        const char* name;
        std::string A;
        std::string B;
    } cases[] = {
        {"identical, a chunk less one byte", bytes.substr(0, Chunk - 1),
         bytes.substr(0, Chunk - 1)},
        {"identical, one chunk", bytes.substr(0, Chunk), bytes.substr(0, Chunk)},
        {"identical, a chunk and a byte", bytes.substr(0, Chunk + 1), bytes.substr(0, Chunk + 1)},
        {"identical, two chunks", bytes.substr(0, 2 * Chunk), bytes.substr(0, 2 * Chunk)},
        {"identical, a partial last block", bytes, bytes},
        {"middle of a chunk", bytes, Flipped(bytes, {Chunk + 15 * BlockSize + 123})},
        {"first and last byte of a chunk", bytes, Flipped(bytes, {Chunk, 2 * Chunk - 1})},
        {"last partial block", bytes, Flipped(bytes, {3 * Chunk + 999})},
        {"several, one per chunk", bytes, Flipped(bytes, {10, Chunk + 7, 2 * Chunk + 40000})},
        {"B ten bytes longer", bytes.substr(0, 2 * Chunk), bytes.substr(0, 2 * Chunk + 10)},
        {"A ends inside a chunk", bytes.substr(0, Chunk + 3 * BlockSize + 5), bytes},
        // After the insertion the runs go on from different offsets in the two files.
        {"five inserted, then one changed", bytes, Flipped(inserted, {2 * Chunk + 300})},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const DumpState a = WindowOn(dir.Write("a", c.A)), b = WindowOn(dir.Write("b", c.B));
        const RecordedRuns reference = RecordRuns(a, b, false);
        EXPECT_EQ(RecordRuns(a, b, true), reference) << c.name;
    }
    // Two of the cases against their own definition, so the reference is not trusted blindly.
    const DumpState a = WindowOn(dir.Write("a", bytes));
    // A position well inside the second chunk and 123 bytes into a block, so neither a chunk nor a
    // block boundary coincides with the difference.
    const Long mid = Chunk + 15 * BlockSize + 123;
    const DumpState b = WindowOn(dir.Write("b", Flipped(bytes, {mid})));
    const Long size = 3 * Chunk + 1000;
    EXPECT_EQ(
        RecordRuns(a, b, true).Runs,
        (std::vector<RunResult>{{CompareOutcome::Differ, {mid, 1, mid + 1}, {mid, 1, mid + 1}},
                                {CompareOutcome::Equal, {size, 1, size}, {size, 1, size}}}));
    // The shorter file ends exactly on a chunk boundary. The longer one supplies one more full
    // block there, so its mark is BlockSize + 1 long although more of the file follows.
    const DumpState shorter = WindowOn(dir.Write("s", bytes.substr(0, 2 * Chunk)));
    EXPECT_EQ(RecordRuns(shorter, a, true).Runs,
              (std::vector<RunResult>{{CompareOutcome::Ended,
                                       {2 * Chunk, 1, 2 * Chunk},
                                       {2 * Chunk, BlockSize + 1, 2 * Chunk}}}));
}

// Bytes read ahead may be out of date by the time the run reaches them. The run must still give
// what reading each block at its turn gives, so both ways get the same change at the same show and
// must agree in every mark and event.
TEST(CompareRun, ReadingAheadFollowsAFileThatChangesBetweenBlocks) {
    // Three chunks and a bit that differ at one byte in the last chunk; the workers have
    // long read past the point where a file changes.
    const Long size = 3 * Chunk + 1000;
    const Long differ = 2 * Chunk + 77;
    const std::string bytes = RandomBytes(static_cast<std::size_t>(size), 7);
    const std::string other = Flipped(bytes, {differ});
    const struct {
        const char* name;
        int atShow;
        Long sizeA; // -1 keeps the file
        Long sizeB;
    } cases[] = {
        {"A truncated inside the next block", 5, 4 * BlockSize + 100, -1},
        {"B truncated at a block's start", 5, -1, 4 * BlockSize},
        {"A truncated in a later chunk", 3, -1, Chunk + 2 * BlockSize + 9},
        {"both truncated alike", 40, Chunk + 9 * BlockSize + 1, Chunk + 9 * BlockSize + 1},
        {"A truncated past the difference", 2, differ + 500, -1},
        {"A extended", 5, size + 5 * Chunk, -1},
        {"B truncated to nothing", 1, -1, 0},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const auto run = [&](bool readAhead) {
            // Both files are written afresh for each recording, because the one before has left
            // them truncated or extended.
            const DumpState a = WindowOn(dir.Write("a", bytes));
            const DumpState b = WindowOn(dir.Write("b", other));
            return RecordRuns(a, b, readAhead, [&](int show) {
                if (show != c.atShow)
                    return;
                if (c.sizeA >= 0)
                    Truncate(a.FileName, c.sizeA);
                if (c.sizeB >= 0)
                    Truncate(b.FileName, c.sizeB);
            });
        };
        const RecordedRuns reference = run(false);
        const RecordedRuns ahead = run(true);
        EXPECT_EQ(ahead, reference) << c.name;
        // Agreement with the reference alone wouldn't show a mark that lies beyond a truncated
        // file in both recordings, so the offsets are also held against the new sizes.
        for (const RunResult& r : ahead.Runs) {
            EXPECT_LE(r.A.Offset, c.sizeA >= 0 ? c.sizeA : size) << c.name;
            EXPECT_LE(r.B.Offset, c.sizeB >= 0 ? c.sizeB : size) << c.name;
        }
    }
    // The first case by its definition: A ends 100 bytes into block 4.
    const DumpState a = WindowOn(dir.Write("a", bytes));
    const DumpState b = WindowOn(dir.Write("b", other));
    const RecordedRuns truncated = RecordRuns(a, b, true, [&](int show) {
        if (show == 5)
            Truncate(a.FileName, 4 * BlockSize + 100);
    });
    // The fifth show comes before the block that starts at 4 * BlockSize. That block gives 100
    // bytes of A and a full block of B, so B has BlockSize - 100 extra bytes and a mark one
    // longer.
    const Long end = 4 * BlockSize + 100;
    EXPECT_EQ(truncated.Runs,
              (std::vector<RunResult>{
                  {CompareOutcome::Ended, {end, 1, end}, {end, BlockSize - 100 + 1, end}}}));
}

// The requests here name no crew, so a run that needs workers has to start its own and join them
// before it returns, whether it ended equal, at a difference, at the end of a file or by being
// cancelled.
TEST(CompareRun, TheWorkersAreGoneWhenARunEndsHoweverItEnds) {
    // More chunks than the workers may read ahead, so they wait for the run.
    const std::string bytes = RandomBytes(static_cast<std::size_t>(12 * Chunk), 8);
    TempDir dir;
    const DumpState a = WindowOn(dir.Write("a", bytes));
    const struct {
        const char* name;
        std::string B;
        int stopAtPump; // 0 never
        CompareOutcome outcome;
        bool workers; // whether any worker starts
    } cases[] = {
        {"equal", bytes, 0, CompareOutcome::Equal, true},
        {"cancelled inside a chunk", bytes, ReadAheadChunkBlocks + 7, CompareOutcome::Cancelled,
         true},
        // Long enough that the workers are still waiting for the run when it samples them.
        {"B shorter", bytes.substr(0, 10 * Chunk + 3), 0, CompareOutcome::Ended, true},
        // A run that ends within its first chunk, as most Next Difference runs do, is over
        // before starting a thread would pay.
        {"early difference", Flipped(bytes, {40}), 0, CompareOutcome::Differ, false},
        {"difference in the first chunk's last block", Flipped(bytes, {Chunk - 1}), 0,
         CompareOutcome::Differ, false},
        {"cancelled in the first chunk", bytes, ReadAheadChunkBlocks - 1, CompareOutcome::Cancelled,
         false},
    };
    // Counted once, before any run, and used as the base for every case. A worker left over from
    // one case would therefore also be seen in the following ones.
    const int before = ThreadCount();
    for (const auto& c : cases) {
        DumpState wa = a, wb = WindowOn(dir.Write("b", c.B));
        const Mark untouched{7, 3, 9};
        for (DumpState* w : {&wa, &wb}) {
            w->MarkOffset = untouched.Offset;
            w->MarkLength = untouched.Length;
            w->DiffResume = untouched.Resume;
        }
        RecordingProgress progress;
        int most = 0;
        // Called in the run's own thread before each block, so the highest count seen includes
        // workers that exist only for part of the run.
        progress.BeforeBlock = [&](int) {
            most = std::max(most, ThreadCount());
        };
        progress.Stop = [&](int pump) {
            return pump == c.stopAtPump;
        };
        EXPECT_EQ(CompareFiles(wa, wb, {true, DefaultCapture}, Yes, progress).Outcome, c.outcome)
            << c.name;
        EXPECT_EQ(ThreadCountSettledAt(before), before) << c.name;
        // Whether workers start is checked only where at least two hardware threads are reported.
        // The function may also return 0 when the number is unknown, and the check is then left
        // out as well.
        if (std::thread::hardware_concurrency() >= 2) {
            EXPECT_EQ(most > before, c.workers) << c.name;
        }
        // The run must stop at the very pump that asked for it, even with later chunks already
        // read, and leave both windows as they were.
        if (c.outcome == CompareOutcome::Cancelled) {
            EXPECT_EQ(progress.Pumps, c.stopAtPump) << c.name;
            EXPECT_EQ(MarkOf(wa), untouched) << c.name;
            EXPECT_EQ(MarkOf(wb), untouched) << c.name;
        }
    }
}

namespace {

// Every run of Differences and Next Difference through one listing.
std::vector<RunResult> ListedRuns(const std::string& pathA, const std::string& pathB, int capture) {
    // Next() takes no windows, and its marks appear in these two. They are declared before the
    // listing so that they outlive it.
    DumpState a = WindowOn(pathA), b = WindowOn(pathB);
    CompareListing listing(a, b, capture);
    std::vector<RunResult> runs;
    // Ends at the first outcome other than Differ, failures included, so a file that can't be
    // opened gives a list of one entry.
    for (;;) {
        const CompareOutcome outcome = listing.Next().Outcome;
        runs.push_back({outcome, MarkOf(a), MarkOf(b)});
        if (outcome != CompareOutcome::Differ)
            return runs;
    }
}

// The same runs, each a CompareFiles of its own, as the windows run them.
std::vector<RunResult> WindowRuns(const std::string& pathA, const std::string& pathB, int capture) {
    DumpState a = WindowOn(pathA), b = WindowOn(pathB);
    CompareRequest request{true, capture};
    std::vector<RunResult> runs;
    for (;;) {
        SilentProgress progress;
        const CompareOutcome outcome = CompareFiles(a, b, request, Yes, progress).Outcome;
        runs.push_back({outcome, MarkOf(a), MarkOf(b)});
        if (outcome != CompareOutcome::Differ)
            return runs;
        request.FromStart = false;
    }
}

} // namespace

// A listing keeps its files and its reader across runs, while the windows open and start anew for
// each one. The cases make many runs stop and resume at varying places within a chunk, where what
// was read for one run has to serve the next correctly.
TEST(CompareRun, AListingGivesTheRunsOfTheWindows) {
    const Long size = 4 * Chunk + 1000;
    const std::string bytes = RandomBytes(static_cast<std::size_t>(size), 9);
    std::string spaced = bytes;
    // Changes fall at Chunk - 3000, Chunk + 1099, Chunk + 5198 and so on. The step is larger than
    // the capture range of 2,000 and no multiple of the block size, so the changes land at
    // shifting places within the blocks.
    for (Long at = Chunk - 3000; at < size; at += 4099)
        spaced[static_cast<std::size_t>(at)] ^= 0x21;
    std::string dense = bytes;
    const std::string unrelated = RandomBytes(3000, 10);
    // The 3,000 bytes replace as many, so the size stays the same, and they reach from 1,000 bytes
    // before offset 2 * Chunk to 2,000 bytes after it.
    dense.replace(static_cast<std::size_t>(2 * Chunk - 1000), unrelated.size(), unrelated);
    std::string inserted = Flipped(bytes, {Chunk + 100, 3 * Chunk + 5});
    // Inserted after the flips were made, so the change at 3 * Chunk + 5 moves to 3 * Chunk + 8 in
    // this string, and the runs beyond the insertion compare offsets three bytes apart.
    inserted.insert(static_cast<std::size_t>(2 * Chunk + 7), "\x01\x02\x03");
    const struct {
        const char* name;
        std::string A;
        std::string B;
        int capture;
    } cases[] = {
        {"identical", bytes, bytes, DefaultCapture},
        {"a difference every 4,099 bytes", bytes, spaced, DefaultCapture},
        {"the same, capture range 1", bytes, spaced, 1},
        {"the same, capture range 2,000", bytes, spaced, 2000},
        {"unrelated bytes inside the second chunk", bytes, dense, DefaultCapture},
        {"three bytes inserted between changes", bytes, inserted, DefaultCapture},
        {"the other way", inserted, bytes, 40},
        {"B ends in the third chunk", bytes, spaced.substr(0, 2 * Chunk + 77), DefaultCapture},
        {"A ends at a difference", spaced.substr(0, Chunk + 1096), bytes, DefaultCapture},
        {"empty", "", bytes, DefaultCapture},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string a = dir.Write("a", c.A), b = dir.Write("b", c.B);
        EXPECT_EQ(ListedRuns(a, b, c.capture), WindowRuns(a, b, c.capture)) << c.name;
    }
    // The marks stay at the zeros of new windows, since a failed opening must not touch them.
    EXPECT_EQ(ListedRuns(dir.Write("a", bytes), dir.Path() + "/missing", 250),
              (std::vector<RunResult>{{CompareOutcome::CannotOpen, {0, 0, 0}, {0, 0, 0}}}));
}

TEST(CompareRun, ThreadsKeptBetweenRunsGiveTheRunsOfReadingEveryBlock) {
    // Next Difference after Next Difference with one crew, over files that differ at every
    // distance from a run's start, also after bytes inserted: each run's reader gets the
    // crew's threads and buffers anew and knows nothing of the last run's chunks.
    const Long size = 3 * Chunk + 1000;
    const std::string bytes = RandomBytes(static_cast<std::size_t>(size), 11);
    std::string other = Flipped(bytes, {10, 5000, Chunk / 4 + 3, Chunk + 7, 2 * Chunk + 40000});
    // The insertion comes after the flips, so the last two changes lie 100 bytes further on in
    // this file than in the first, and the runs that reach them start at different offsets in the
    // two files.
    other.insert(static_cast<std::size_t>(Chunk / 2), 100, '\x55');
    TempDir dir;
    const std::string a = dir.Write("a", bytes);
    for (const std::string& b : {dir.Write("b", other), dir.Write("c", bytes.substr(0, 2 * Chunk))}) {
        // The reference runs get no crew, so what is compared is the effect of keeping threads and
        // buffers from one run to the next.
        const std::vector<RunResult> reference = WindowRuns(a, b, DefaultCapture);
        // The request holds only a pointer, so the crew must outlive every run of the loop below.
        // Each pair of files gets a new crew.
        ReadAheadCrew crew;
        DumpState wa = WindowOn(a), wb = WindowOn(b);
        CompareRequest request{true, DefaultCapture, true, &crew};
        std::vector<RunResult> runs;
        for (;;) {
            SilentProgress progress;
            const CompareOutcome outcome = CompareFiles(wa, wb, request, Yes, progress).Outcome;
            runs.push_back({outcome, MarkOf(wa), MarkOf(wb)});
            if (outcome != CompareOutcome::Differ)
                break;
            request.FromStart = false;
        }
        EXPECT_EQ(runs, reference) << b;
    }
}

// Next Difference near the top of the offset range, with and without reading ahead, gives
// the marks it gives on small files of the same ends, moved by the difference in size: a
// difference in the last byte, the end of both files, and a file one byte shorter.
TEST(CompareRun, TheTopOfTheOffsetRangeIsLikeAnyOther) {
    std::string why;
    // The folder may be unavailable, for instance where such sizes aren't supported. The test is
    // then skipped with the reason that was filled in.
    const std::unique_ptr<TempDir> dir = HugeFileFolder(why);
    if (!dir)
        GTEST_SKIP() << why;
    // Returns three runs. The first stops at the last byte, where "end" and "enD" differ; the
    // second goes on from there and finds both ends together; the third meets a file that lacks
    // the last byte.
    const auto runs = [&](Long size, bool readAhead) {
        const std::string pathA = dir->Sparse("a", size), pathB = dir->Sparse("b", size);
        const std::string shorter = dir->Sparse("c", size - 1);
        WriteAt(pathA, size - 3, "end");
        WriteAt(pathB, size - 3, "enD");
        WriteAt(shorter, size - 3, "en");
        DumpState a = WindowOn(pathA), b = WindowOn(pathB), c = WindowOn(shorter);
        // Starting 100,000 bytes before the end keeps the run short however large the file is, and
        // still takes it through several blocks.
        a.DiffResume = b.DiffResume = size - 100000;
        const CompareRequest next{false, DefaultCapture, readAhead};
        std::vector<RunResult> results;
        for (int run = 0; run < 2; ++run) {
            SilentProgress progress;
            const CompareOutcome outcome = CompareFiles(a, b, next, Yes, progress).Outcome;
            results.push_back({outcome, MarkOf(a), MarkOf(b)});
        }
        // The two runs before have moved a's resume point to the end, so it is set back for the
        // comparison with the shorter file.
        a.DiffResume = c.DiffResume = size - 100000;
        SilentProgress progress;
        const CompareOutcome outcome = CompareFiles(a, c, next, Yes, progress).Outcome;
        results.push_back({outcome, MarkOf(a), MarkOf(c)});
        return results;
    };
    // For this size the runs start at offset 200,000 and the first one stops at 299,999.
    const Long small = 300000;
    for (const bool readAhead : {false, true}) {
        std::vector<RunResult> expected = runs(small, readAhead);
        // The small files serve as the reference, so their outcomes are checked first. Otherwise a
        // failure common to all sizes, such as a file that doesn't open, could pass as agreement.
        ASSERT_EQ(expected[0].Outcome, CompareOutcome::Differ);
        ASSERT_EQ(expected[1].Outcome, CompareOutcome::Equal);
        ASSERT_EQ(expected[2].Outcome, CompareOutcome::Ended);
        for (const Long size : TopSizes) {
            std::vector<RunResult> moved = expected;
            for (RunResult& r : moved)
                for (Mark* m : {&r.A, &r.B}) {
                    // Offsets and resume points move by the difference in size, while lengths stay
                    // as they are. A calculation that overflowed near the top of the range would
                    // break this.
                    m->Offset += size - small;
                    m->Resume += size - small;
                }
            EXPECT_EQ(runs(size, readAhead), moved) << size << (readAhead ? " reading ahead" : "");
        }
    }
}
