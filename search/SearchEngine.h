#pragma once
// One search of a dump window's file for a byte pattern: the start modes, the start
// checks, the block loops in either direction and the resulting mark. Dialogs, messages
// and menu states are the caller's; the outcome says which of them apply.

#include "core/DumpState.h"
#include "core/Helpers.h"
#include "core/ProgressReporter.h"

#include <cstdint>
#include <vector>

// Where a search starts: at either end of the file, or from the mark in either direction.
enum class SearchFrom { Beginning, CurrentForward, End, CurrentBackward };

class TextDecoder;

struct SearchRequest {
    std::vector<std::uint8_t> Pattern; // 1 to 32 bytes; the search folds its own copy
    bool MatchCase = true;
    SearchFrom From = SearchFrom::Beginning;
    // The window's text encoding, whose letters a search without match case folds; null
    // for the font's own set.
    const TextDecoder* Decoder = nullptr;
};

enum class SearchOutcome {
    Found,       // the match is marked
    NotFound,    // marked at the end searched towards, nothing highlighted
    Cancelled,   // the user stopped it; the mark is unchanged
    BlockFailed, // a block could not be opened or read; ends as a cancelled search
    CannotOpen,  // the file did not open at the start; only the window's repaint applies
    AtEnd,       // a forward search would start at or past the end of the file
    AtBeginning, // a backward search would start before the beginning
    BadPattern,  // not 1 to 32 bytes; nothing was done
};

struct SearchResult {
    SearchOutcome Outcome = SearchOutcome::BadPattern;
    // The file's size differs from the window's FileSize: the window must repaint. The
    // search used the new size.
    bool SizeChanged = false;
};

// Searches the file window.FileName from the position request.From gives. Reads
// FileSize, MarkOffset, MarkLength and ViewFont.IsAnsi; on Found and NotFound sets
// MarkOffset and MarkLength. The progress dialog begins only once the start checks
// have passed, and ends before the result is returned.
SearchResult SearchFile(DumpState& window, const SearchRequest& request,
                        ProgressReporter& progress);
