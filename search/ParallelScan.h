#pragma once
// Every match of a pattern in the first bytes of a file, front to back, with the file split
// into stretches that a few threads read and scan at once. One thread reading from the page
// cache copies far more slowly than several do, so a large file is searched at the pace of
// several copies; the matches still reach the caller in file order, on the caller's thread,
// as if one thread had read the file from its start.

#include "core/File.h"
#include "core/Helpers.h"
#include "search/PatternScanner.h"

#include <functional>

class MatchFinder;

// The matches of one piece of the file: offsets first + at[0], ..., first + at[count - 1],
// ascending. at is null when only counts are asked for.
using MatchSink = std::function<void(Long first, const int* at, int count)>;

// The bytes of one read: large enough that the read calls cost little, small enough that a
// chunk is still in the core's cache when it is scanned right after the read.
inline constexpr Long FileScanChunk = Long{256} << 10;

struct ParallelScanShape {
    int Threads = 1;  // 1: everything on the caller's thread
    Long Stretch = 0; // the bytes of the file whose windows one piece of work holds
};

// What a file of this size is best searched with: one thread below a few megabytes, where
// starting threads costs more than it saves.
ParallelScanShape ParallelScanShapeFor(Long size);

// Gives every match in the first `size` bytes of the file, or as far as it can still be read:
// a file that shrinks ends the search where the first read comes short, and nothing past
// that point is given. Consecutive stretches overlap by m - 1 bytes, so a match across their
// seam is found whole in the first and never twice. With countOnly, at is null. False when a
// read failed, with errno telling why; the matches before the failure have been given.
bool ScanFileForward(const ReadOnlyFile& file, Long size, const PatternScanner& scan,
                     bool countOnly, const ParallelScanShape& shape, const MatchSink& onMatches);

// How a scan for a window's finder goes on after the matches of a piece: on, on counting
// only (the later pieces' matches are counted, and at is null), or not at all.
enum class ScanGoesOn { Listing, Counting, Stopped };
using FinderSink = std::function<ScanGoesOn(Long first, const int* at, int count)>;

// The same with the finder a window searches with (a search in a text encoding checks the
// scanner's candidates), so that a scan in the background finds what Find finds; it stops,
// or goes on counting, as onMatches says.
bool ScanFileForward(const ReadOnlyFile& file, Long size, const MatchFinder& finder,
                     const ParallelScanShape& shape, const FinderSink& onMatches);
