#pragma once
// Every match of a pattern in a file read front to back (or back to front) in large
// chunks through one open file: the offsets that Find followed by Find Again would mark,
// without the open and close around every block that a window's search needs.

#include "app/Helpers.h"
#include "platform/File.h"
#include "search/PatternScanner.h"

#include <functional>

// Calls onMatch with each match's offset, ascending (descending when backward), over the
// first `size` bytes of the file or as far as it can still be read: a file that shrinks
// ends the search where it now ends. False when a read failed.
bool FindEveryMatch(const ReadOnlyFile& file, Long size, const PatternScanner& scan, bool backward,
                    const std::function<void(Long)>& onMatch);
