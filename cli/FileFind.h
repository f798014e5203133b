#pragma once
// Every match of a pattern in a file read front to back (or back to front) in large
// chunks through one open file: the offsets that Find followed by Find Again would mark,
// without the open and close around every block that a window's search needs. A large
// file is read front to back by several threads at once.

#include "core/File.h"
#include "core/Helpers.h"
#include "search/ParallelScan.h"
#include "search/PatternScanner.h"

// Gives every match's offset, ascending (descending when backward), chunk by chunk, over
// the first `size` bytes of the file or as far as it can still be read: a file that
// shrinks ends the search where it now ends. With countOnly, at is null and only the
// counts are given. False when a read failed.
bool FindEveryMatch(const ReadOnlyFile& file, Long size, const PatternScanner& scan, bool backward,
                    bool countOnly, const MatchSink& onMatches);
