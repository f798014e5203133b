#pragma once
// Everything a dump window knows about its file and its view, as plain data, so that
// layout, painting and scrolling can be computed and tested without a window. Each part
// is its own type, so that an engine takes only what it reads.

#include "core/FontChoice.h"
#include "core/Helpers.h"

#include <string>

// The file, as the window last found it.
struct DumpFile {
    std::string FileName;
    bool FileReady = false;
    bool FixedDisk = false;
    Long FileSize = 0;
};

// What the view shows: its font, its geometry and where it stands in the file.
struct DumpView {
    FontChoice ViewFont;
    int OffsetDigits = 0;
    Long TotalLines = 0;
    Long TopLine = 0;
    Long TopOffset = 0;
    int ScrollMin = 0;
    int ScrollMax = 0;
    // Lines per scroll-bar unit. Wider than the scroll bar itself: one byte per line on a
    // file beyond 1 GiB needs a scale above 32767.
    Long ScrollScale = 1;
    int Rows = 0;
    int BytesPerLine = 0;
    int LineChars = 0;
    int CharWidth = 0;
    int CharHeight = 0;
};

// The highlighted range, which Find, Go To and Differences set and Find searches from,
// and where Next Difference goes on.
struct DumpMark {
    Long MarkOffset = 0;
    Long MarkLength = 0;
    Long DiffResume = 0;
};

struct DumpState : DumpFile, DumpView, DumpMark {};

// The ranges the Print dialog offers.
enum class PrintScope { Visible, WholeFile, Range };

// What a window's Print dialog remembers from its last Print.
struct PrintMemory {
    PrintScope PrintRange = PrintScope::Visible;
    Long PrintFrom = 0;
    Long PrintTo = 0;
};
