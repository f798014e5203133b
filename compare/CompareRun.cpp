#include "compare/CompareRun.h"

#include "compare/ReadAhead.h"
#include "core/BlockRead.h"
#include "core/File.h"

#include <algorithm>
#include <array>

namespace {

// One file of the run: its handle, open for the whole run, its size when the run began
// (lowered if it is found to have shrunk), the position and the block last read there.
struct Side {
    DumpState& Window;
    ReadOnlyFile File;
    Long Size = 0;
    Long Start = 0;
    Long Pos = 0;
    Long Length = 0;
    alignas(64) std::array<std::uint8_t, BlockSize> Block;

    explicit Side(DumpState& window) : Window(window) {}
    bool Read() {
        Length = ReadBlock(File, Pos, Size, Block.data());
        return Length >= 0;
    }
    // Whether a whole block is due here and the file still holds it.
    bool WholeBlockAhead() const {
        return Pos + BlockSize <= Size && File.Size() >= Pos + BlockSize;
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

bool ReadBoth(Side& A, Side& B, CompareResult& result) {
    result.RepaintA = !A.Read();
    result.RepaintB = !B.Read();
    return !result.RepaintA && !result.RepaintB;
}

// A block pair that a worker read whole and found equal counts as read and equal here,
// as long as both files are still long enough to hold it. Anything else is read again.
bool TakeFromReadAhead(Side& A, Side& B, ReadAhead* ahead) {
    const Long offset = A.Pos - A.Start;
    if (ahead == nullptr || offset != B.Pos - B.Start || !ahead->KnownEqual(offset) ||
        !A.WholeBlockAhead() || !B.WholeBlockAhead())
        return false;
    A.Length = B.Length = BlockSize;
    return true;
}

bool ReadAndCompare(Side& A, Side& B, ReadAhead* ahead, Pass& pass, CompareResult& result) {
    if (TakeFromReadAhead(A, B, ahead)) {
        pass.Blocks = {BlockOutcome::Equal, static_cast<int>(BlockSize)};
        return true;
    }
    if (!ReadBoth(A, B, result))
        return false;
    pass.Blocks = CompareBlocks(A.Block.data(), static_cast<int>(A.Length), B.Block.data(),
                                static_cast<int>(B.Length));
    return true;
}

// The block loop: equal block pairs move both positions on; a difference moves both to
// its first byte and looks there for the point where the files agree again.
Pass Loop(Side& A, Side& B, int capture, ReadAhead* ahead, ProgressReporter& progress,
          CompareResult& result) {
    Pass pass;
    for (;;) {
        progress.ShowProgress(A.Pos, A.Size, true);
        if (!ReadAndCompare(A, B, ahead, pass, result))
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
            if (!ReadBoth(A, B, result))
                return {CompareOutcome::ReadFailed, {}, {}};
            const auto a = static_cast<int>(A.Length), b = static_cast<int>(B.Length);
            pass.Resync = FindResync(A.Block.data(), a, B.Block.data(), b, capture);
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

// The workers stop and are joined when the loop is over, however it ends, before the
// files close.
Pass RunLoop(Side& A, Side& B, const CompareRequest& request, int capture,
             ProgressReporter& progress, CompareResult& result) {
    if (!request.UseReadAhead)
        return Loop(A, B, capture, nullptr, progress, result);
    ReadAhead ahead(A.File, A.Pos, A.Size, B.File, B.Pos, B.Size);
    return Loop(A, B, capture, &ahead, progress, result);
}

void SetMarks(Side& A, Side& B, const Pass& pass) {
    const Long k = pass.Blocks.K;
    switch (pass.Outcome) {
    case CompareOutcome::Differ:
        A.Mark(A.Pos, LongMax(pass.Resync.I, 1), A.Pos + pass.Resync.I);
        B.Mark(B.Pos, LongMax(pass.Resync.J, 1), B.Pos + pass.Resync.J);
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
    const int capture = std::clamp(request.Capture, MinCapture, MaxCapture);

    A.Start = A.Pos;
    B.Start = B.Pos;
    progress.Begin(ProgressText::DiffCaption, ProgressText::Searching);
    const Pass pass = RunLoop(A, B, request, capture, progress, result);
    progress.End();
    A.File.Close();
    B.File.Close();
    result.Outcome = pass.Outcome;
    if (pass.Outcome == CompareOutcome::Differ || pass.Outcome == CompareOutcome::Ended ||
        pass.Outcome == CompareOutcome::Equal)
        SetMarks(A, B, pass);
    return result;
}
