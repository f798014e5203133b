#pragma once
// The lines of a dump formatted on a few threads, a piece of the file each, and handed to the
// caller's thread in file order to be written: formatting the text costs more than writing
// it, so a dump formatted on one thread keeps the output waiting.

#include "cli/Utf8DumpFormatter.h"
#include "core/File.h"
#include "core/Helpers.h"

#include <functional>
#include <string_view>

// The text of one piece; false stops the dump, the output having failed.
using DumpWriter = std::function<bool(std::string_view text)>;

enum class DumpEnd { Whole, Shrunk, ReadFailed, WriteFailed };

// Threads worth starting to format `bytes` bytes of a file, with a decoded character
// column or without: 1 for a small dump.
int DumpThreadsFor(Long bytes, bool decoding = false);

// Writes the lines of [from, end) of the file, lineBytes bytes each, from being the start of a
// line, read `chunk` bytes at a time (whole lines). A read that comes short ends the dump after the lines of what
// it read (Shrunk); one that fails ends it after the lines before it (ReadFailed, with error
// set to the read's errno).
DumpEnd DumpLines(const ReadOnlyFile& file, Long from, Long end, Long chunk, Long lineBytes,
                  const Utf8DumpFormatter& formatter, int threads, const DumpWriter& write,
                  int& error);
