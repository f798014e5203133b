#include "search/SearchEngine.h"

#include "core/BlockRead.h"
#include "core/File.h"
#include "core/OffsetMath.h"
#include "search/CaseUnits.h"
#include "search/PatternMatcher.h"
#include "search/PatternScan.h"
#include "search/PatternScanner.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Aligned as the kernel copies into fastest.
struct alignas(64) Block : std::array<std::uint8_t, BlockSize> {};

bool IsForward(SearchFrom from) {
    return from != SearchFrom::End && from != SearchFrom::CurrentBackward;
}

Long InitialPosition(SearchFrom from, const DumpState& w, Long size) {
    switch (from) {
    case SearchFrom::CurrentForward: return AddOrTop(w.MarkOffset, 1);
    case SearchFrom::End: return size - 1;
    case SearchFrom::CurrentBackward:
        // A match must end at or before this offset.
        return std::min(w.MarkOffset + (std::max<Long>(w.MarkLength, 1) - 2), size);
    case SearchFrom::Beginning: break;
    }
    return 0;
}

// Everything a search knows once its start checks have passed. For a forward search P is
// the lowest offset a match may begin at; for a backward one the highest it may cover.
struct Search {
    PatternScanner Scan;
    // In a text encoding without match case, what a candidate must hold; null otherwise.
    std::shared_ptr<const CaseUnits> Units;
    std::string FileName;
    Long Size = 0;
    Long P = 0;
    bool Forward = true;
};

// The pattern, the file check and the start checks. True when the block loop may begin;
// otherwise result holds the outcome.
bool Prepare(const DumpState& w, const SearchRequest& request, Search& s, SearchResult& result) {
    const auto m = static_cast<int>(request.Pattern.size());
    result = {SearchOutcome::BadPattern, false};
    if (m < 1 || m > MaxPatternLength)
        return false;
    // Made once: the blocks are many.
    // A text encoding folds its own letters, or none: the font's set has no say in it.
    s.Units = CaseUnitsFor(request.Pattern, request.MatchCase, request.Decoder);
    s.Scan = s.Units ? ScannerFor(*s.Units)
                     : ScannerFor(request.Pattern, request.MatchCase || request.Decoder,
                                  w.ViewFont.IsAnsi);
    ReadOnlyFile file;
    result.Outcome = SearchOutcome::CannotOpen;
    if (!OpenAndSize(w.FileName, file, s.Size))
        return false;
    file.Close();
    result.SizeChanged = s.Size != w.FileSize;
    s.FileName = w.FileName;
    s.Forward = IsForward(request.From);
    s.P = InitialPosition(request.From, w, s.Size);
    result.Outcome = s.Forward ? SearchOutcome::AtEnd : SearchOutcome::AtBeginning;
    return s.Forward ? s.P < s.Size : s.P >= 0;
}

// The file is opened and closed around every block, so no handle stays open while
// messages are pumped and a file that another program changes is read as it is now.
// The bytes read, or -1 when the file no longer opens or the read failed.
Long ReadSearchBlock(const std::string& fileName, Long at, Long& end, Block& buffer) {
    ReadOnlyFile file;
    if (!file.Open(fileName))
        return -1;
    return ReadBlock(file, at, end, buffer.data());
}

// visit(block, n, first offset) returns true at a match, which ends the loop.
template <class Visit>
SearchOutcome ForwardLoop(Search& s, ProgressReporter& progress, Block& buffer, Visit visit) {
    do {
        progress.ShowProgress(s.P, s.Size, true);
        const Long n = ReadSearchBlock(s.FileName, s.P, s.Size, buffer);
        if (n < 0)
            return SearchOutcome::BlockFailed;
        if (visit(buffer.data(), static_cast<int>(n), s.P))
            return SearchOutcome::Found;
        // The next block begins m - 1 bytes before the end of this one, so a match that
        // straddles the two is found whole in the second.
        s.P = AddOrTop(s.P, BlockSize - s.Scan.Length() + 1);
    } while (s.P < s.Size && !progress.PumpMessages());
    return s.P < s.Size ? SearchOutcome::Cancelled : SearchOutcome::NotFound;
}

template <class Visit>
SearchOutcome BackwardLoop(Search& s, ProgressReporter& progress, Block& buffer, Visit visit) {
    do {
        progress.ShowProgress(s.P, s.Size, false);
        const Long first = std::max<Long>(0, s.P - BlockSize + 1);
        Long end = AddOrTop(s.P, 1);
        const Long n = ReadSearchBlock(s.FileName, first, end, buffer);
        if (n < 0)
            return SearchOutcome::BlockFailed;
        if (visit(buffer.data(), static_cast<int>(n), first))
            return SearchOutcome::Found;
        // The next block ends m - 1 bytes into this one.
        s.P -= BlockSize - s.Scan.Length() + 1;
    } while (s.P >= s.Scan.Length() - 1 && !progress.PumpMessages());
    return s.P >= s.Scan.Length() - 1 ? SearchOutcome::Cancelled : SearchOutcome::NotFound;
}

template <class Visit> SearchOutcome RunLoop(Search& s, ProgressReporter& progress, Visit visit) {
    Block buffer;
    return s.Forward ? ForwardLoop(s, progress, buffer, visit)
                     : BackwardLoop(s, progress, buffer, visit);
}

// The first candidate from r on in the search's direction that holds the pattern's
// characters in their cases, or -1; r is a candidate that does not.
int Checked(const Search& s, const std::uint8_t* block, int n, int r) {
    const int m = s.Scan.Length();
    while (r >= 0) {
        if (s.Forward) {
            const int next = s.Scan.Forward(block + r + 1, n - r - 1);
            r = next < 0 ? -1 : r + 1 + next;
        } else {
            r = s.Scan.Backward(block, r + m - 1);
        }
        if (r >= 0 && s.Units->Matches(block + r))
            return r;
    }
    return -1;
}

void SetResultMark(DumpState& w, const Search& s, SearchOutcome outcome, Long match) {
    if (outcome == SearchOutcome::Found) {
        w.MarkOffset = match;
        w.MarkLength = s.Scan.Length();
    } else if (outcome == SearchOutcome::NotFound) {
        w.MarkOffset = s.Forward ? s.Size : 0;
        w.MarkLength = 0;
    }
}

} // namespace

SearchResult SearchFile(DumpState& window, const SearchRequest& request,
                        ProgressReporter& progress) {
    Search s;
    SearchResult result;
    if (!Prepare(window, request, s, result))
        return result;
    progress.Begin(ProgressText::FindCaption, ProgressText::Searching);
    Long match = 0;
    result.Outcome = RunLoop(s, progress, [&](const std::uint8_t* block, int n, Long first) {
        const int r = s.Forward ? s.Scan.Forward(block, n) : s.Scan.Backward(block, n);
        match = first + r;
        if (r < 0 || !s.Units || s.Units->Matches(block + r))
            return r >= 0;
        const int checked = Checked(s, block, n, r);
        match = first + checked;
        return checked >= 0;
    });
    progress.End();
    SetResultMark(window, s, result.Outcome, match);
    return result;
}
