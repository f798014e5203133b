#include "compare/CompareRun.h"

#include "compare/ReadAhead.h"
#include "core/BlockRead.h"
#include "core/File.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// One file of a run: its handle, open for the whole run, its size when the run began
// (lowered if it is found to have shrunk), the position, and the block last read there:
// Length bytes, of which the side read ReadHere itself into Block (none when the
// read-ahead had them).
struct Side {
    DumpState& Window;
    ReadOnlyFile File;
    Long Size = 0;
    Long Start = 0;
    Long Pos = 0;
    Long Length = 0;
    Long ReadHere = 0;
    alignas(64) std::array<std::uint8_t, BlockSize> Block;

    explicit Side(DumpState& window) : Window(window) {}
    // The bytes a block at Pos is due to hold: at most most, and none past the end.
    Long Due(Long most) const { return std::max<Long>(0, std::min(most, Size - Pos)); }
    bool Read() {
        Length = ReadHere = ReadBlock(File, Pos, Size, Block.data());
        return Length >= 0;
    }
    // Reads the block at Pos, at most most bytes, keeping what the last read put in Block
    // from skip on: those bytes were read at Pos already. A checked run keeps only what the
    // file still holds, as a new read would find it.
    bool ReadKeeping(Long skip, Long most, bool checked) {
        const Long due = Due(most);
        Long kept = std::min(due, std::max<Long>(0, ReadHere - skip));
        if (kept > 0 && checked) {
            const Long now = File.Size();
            kept = now < 0 ? 0 : std::min(kept, std::max<Long>(0, now - Pos));
        }
        if (kept > 0)
            std::memmove(Block.data(), Block.data() + skip, static_cast<std::size_t>(kept));
        const Long got = ReadBlock(File, Pos + kept, Size, Block.data() + kept, due - kept);
        Length = ReadHere = got < 0 ? got : kept + got;
        return got >= 0;
    }
    // Whether the file still holds the length bytes at Pos that a worker read; a listing
    // takes the files as the workers found them.
    bool StillHolds(Long length, bool checked) const {
        return !checked || File.Size() >= Pos + length;
    }
    void Mark(Long offset, Long length, Long resume) {
        Window.MarkOffset = offset;
        Window.MarkLength = length;
        Window.DiffResume = resume;
    }
};

bool SizeOf(const std::string& path, Long& size) {
    ReadOnlyFile file;
    return OpenAndSize(path, file, size);
}

struct Pass {
    CompareOutcome Outcome = CompareOutcome::Equal;
    BlockComparison Blocks;
    ResyncPoint Resync;
};

// What one run's block loop works with.
struct Run {
    Side& A;
    Side& B;
    ReadAhead* Ahead; // null: every block is read here
    bool Checked;     // blocks a worker read count only while the files still hold them
    int Capture;
    ProgressReporter& Progress;
    CompareResult& Result;
};

bool ReadBoth(Run& run) {
    run.Result.RepaintA = !run.A.Read();
    run.Result.RepaintB = !run.B.Read();
    return !run.Result.RepaintA && !run.Result.RepaintB;
}

// A block pair that workers read and compared counts as read and compared here, when it
// is as long in both files and they still hold it. Anything else is read here.
bool TakeFromReadAhead(Run& run, Pass& pass) {
    Side& A = run.A;
    Side& B = run.B;
    const Long due = A.Due(BlockSize);
    if (run.Ahead == nullptr || due == 0 || due != B.Due(BlockSize))
        return false;
    const Long offset = run.Ahead->OffsetOf(A.Pos, B.Pos);
    const Long agree = offset < 0 ? -1 : run.Ahead->Agreeing(offset, due);
    if (agree < 0 || !A.StillHolds(due, run.Checked) || !B.StillHolds(due, run.Checked))
        return false;
    A.Length = B.Length = due;
    A.ReadHere = B.ReadHere = 0;
    pass.Blocks = {agree == due ? BlockOutcome::Equal : BlockOutcome::Differ,
                   static_cast<int>(agree)};
    return true;
}

bool ReadAndCompare(Run& run, Pass& pass) {
    if (TakeFromReadAhead(run, pass))
        return true;
    if (!ReadBoth(run))
        return false;
    Side& A = run.A;
    Side& B = run.B;
    pass.Blocks = CompareBlocks(A.Block.data(), static_cast<int>(A.Length), B.Block.data(),
                                static_cast<int>(B.Length));
    return true;
}

// The bytes at a difference that FindResync looks at, no more than twice the capture range:
// from the read-ahead when it holds them, else what this run read of them already and the
// rest read now. skip is how far the positions moved into the block last read.
bool ReadAtDifference(Run& run, Long skip) {
    Side& A = run.A;
    Side& B = run.B;
    const Long most = std::min(BlockSize, 2 * Long{run.Capture});
    const Long due = A.Due(most);
    const Long offset = run.Ahead ? run.Ahead->OffsetOf(A.Pos, B.Pos) : -1;
    if (A.ReadHere == 0 && B.ReadHere == 0 && offset >= 0 && due == B.Due(most) &&
        run.Ahead->Copy(offset, due, A.Block.data(), B.Block.data()) &&
        A.StillHolds(due, run.Checked) && B.StillHolds(due, run.Checked)) {
        A.Length = B.Length = due;
        return true;
    }
    run.Result.RepaintA = !A.ReadKeeping(skip, most, run.Checked);
    run.Result.RepaintB = !B.ReadKeeping(skip, most, run.Checked);
    return !run.Result.RepaintA && !run.Result.RepaintB;
}

// The block loop: equal block pairs move both positions on; a difference moves both to
// its first byte and looks there for the point where the files agree again.
Pass Loop(Run& run) {
    Side& A = run.A;
    Side& B = run.B;
    ProgressReporter& progress = run.Progress;
    Pass pass;
    for (;;) {
        progress.ShowProgress(A.Pos, A.Size, true);
        if (!ReadAndCompare(run, pass))
            return {CompareOutcome::ReadFailed, {}, {}};
        if (pass.Blocks.Outcome == BlockOutcome::Ended) {
            pass.Outcome = CompareOutcome::Ended;
            return pass;
        }
        if (pass.Blocks.Outcome == BlockOutcome::Differ) {
            A.Pos += pass.Blocks.K;
            B.Pos += pass.Blocks.K;
            progress.SetLabel(ProgressText::Analysing);
            progress.ShowProgress(A.Pos, A.Size, true);
            if (!ReadAtDifference(run, pass.Blocks.K))
                return {CompareOutcome::ReadFailed, {}, {}};
            const auto a = static_cast<int>(A.Length), b = static_cast<int>(B.Length);
            pass.Resync = FindResync(A.Block.data(), a, B.Block.data(), b, run.Capture);
            // A file that shrank to the difference meanwhile has nothing left to mark.
            pass.Resync.I = std::min(pass.Resync.I, a);
            pass.Resync.J = std::min(pass.Resync.J, b);
            pass.Outcome = CompareOutcome::Differ;
            return pass;
        }
        A.Pos += A.Length;
        B.Pos += B.Length;
        if (A.Pos >= A.Size && B.Pos >= B.Size)
            return pass;
        if (progress.PumpMessages())
            return {CompareOutcome::Cancelled, {}, {}};
    }
}

void SetMarks(Side& A, Side& B, const Pass& pass) {
    const Long k = pass.Blocks.K;
    switch (pass.Outcome) {
    case CompareOutcome::Differ:
        A.Mark(A.Pos, std::max<Long>(pass.Resync.I, 1), A.Pos + pass.Resync.I);
        B.Mark(B.Pos, std::max<Long>(pass.Resync.J, 1), B.Pos + pass.Resync.J);
        break;
    case CompareOutcome::Ended:
        // The file that ended is marked one position after its last byte; the other from
        // the first byte it has more, over those bytes and one more position.
        if (A.Length < B.Length) {
            A.Mark(A.Pos + A.Length, 1, A.Pos + A.Length);
            B.Mark(B.Pos + k, B.Length - k + 1, B.Pos + k);
        } else {
            A.Mark(A.Pos + k, A.Length - k + 1, A.Pos + k);
            B.Mark(B.Pos + B.Length, 1, B.Pos + B.Length);
        }
        break;
    default: A.Mark(A.Pos, 1, A.Pos); B.Mark(B.Pos, 1, B.Pos);
    }
}

// Runs the loop from the resume points and marks its outcome.
CompareResult RunFrom(Side& A, Side& B, ReadAhead* ahead, bool checked, int capture,
                      ProgressReporter& progress) {
    CompareResult result;
    A.Start = A.Pos;
    B.Start = B.Pos;
    Run run{A, B, ahead, checked, std::clamp(capture, MinCapture, MaxCapture), progress, result};
    progress.Begin(ProgressText::DiffCaption, ProgressText::Searching);
    const Pass pass = Loop(run);
    progress.End();
    result.Outcome = pass.Outcome;
    if (pass.Outcome == CompareOutcome::Differ || pass.Outcome == CompareOutcome::Ended ||
        pass.Outcome == CompareOutcome::Equal)
        SetMarks(A, B, pass);
    return result;
}

} // namespace

std::string ConfirmationText(const std::string& nameA, const std::string& nameB) {
    std::string text = "Compare files ";
    text += EscapeControls(ShortenPath(nameA, std::min<std::size_t>(40, 255 - text.size())));
    text += " and ";
    text += EscapeControls(ShortenPath(nameB, std::min<std::size_t>(40, 255 - text.size())));
    return text;
}

CompareResult CompareFiles(DumpState& a, DumpState& b, const CompareRequest& request,
                           const ConfirmCompare& confirm, ProgressReporter& progress) {
    Side A(a), B(b);
    CompareResult result;
    result.RepaintA = !SizeOf(a.FileName, A.Size);
    result.RepaintB = !SizeOf(b.FileName, B.Size);
    if (result.RepaintA || result.RepaintB)
        return result;
    if (request.FromStart && !confirm(ConfirmationText(a.FileName, b.FileName)))
        return {CompareOutcome::Declined, false, false};
    result.RepaintA = !A.File.Open(a.FileName);
    result.RepaintB = !B.File.Open(b.FileName);
    if (result.RepaintA || result.RepaintB)
        return result;
    // A resume point past a file that has shrunk since the last run starts at its end.
    A.Pos = request.FromStart ? 0 : std::clamp(a.DiffResume, Long{0}, A.Size);
    B.Pos = request.FromStart ? 0 : std::clamp(b.DiffResume, Long{0}, B.Size);
    // The workers stop and are joined when the run is over, however it ends, before the
    // files close.
    std::optional<ReadAhead> ahead;
    if (request.UseReadAhead)
        ahead.emplace(A.File, A.Pos, A.Size, B.File, B.Pos, B.Size, request.Crew, ReadAheadWait::Briefly);
    return RunFrom(A, B, ahead ? &*ahead : nullptr, true, request.Capture, progress);
}

struct CompareListing::Files {
    Side A;
    Side B;
    int Capture;
    bool Opened = false;
    std::unique_ptr<ReadAhead> Ahead;
    Files(DumpState& a, DumpState& b, int capture) : A(a), B(b), Capture(capture) {}
};

CompareListing::CompareListing(DumpState& a, DumpState& b, int capture)
    : Open(std::make_unique<Files>(a, b, capture)) {}

CompareListing::~CompareListing() = default;

CompareResult CompareListing::Next() {
    SilentProgress progress;
    return Next(progress);
}

CompareResult CompareListing::Next(ProgressReporter& progress) {
    Side& A = Open->A;
    Side& B = Open->B;
    if (!Open->Opened) {
        Open->Opened = true;
        CompareResult result;
        result.RepaintA = !OpenAndSize(A.Window.FileName, A.File, A.Size);
        result.RepaintB = !OpenAndSize(B.Window.FileName, B.File, B.Size);
        if (result.RepaintA || result.RepaintB)
            return result;
        A.Pos = B.Pos = 0;
    } else {
        A.Pos = std::clamp(A.Window.DiffResume, Long{0}, A.Size);
        B.Pos = std::clamp(B.Window.DiffResume, Long{0}, B.Size);
    }
    if (!A.File.IsOpen() || !B.File.IsOpen())
        return {};
    // A run that goes on at another distance in the two files, after bytes inserted into
    // one of them, starts a new reader there.
    if (!Open->Ahead || Open->Ahead->OffsetOf(A.Pos, B.Pos) < 0) {
        Open->Ahead.reset();
        Open->Ahead = std::make_unique<ReadAhead>(A.File, A.Pos, A.Size, B.File, B.Pos, B.Size, nullptr,
                                                  ReadAheadWait::Briefly);
    }
    return RunFrom(A, B, Open->Ahead.get(), false, Open->Capture, progress);
}
