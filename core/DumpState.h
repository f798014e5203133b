#pragma once
// Everything a dump window knows about its file and its view, as plain data, so that
// layout, painting and scrolling can be computed and tested without a window.

#include "core/ControlIds.h"
#include "core/FontChoice.h"
#include "core/Helpers.h"

#include <string>

struct DumpState {
    std::string FileName;
    bool FileReady = false;
    bool FixedDisk = false;
    int OffsetDigits = 0;
    Long MarkOffset = 0;
    Long MarkLength = 0;
    Long DiffResume = 0;
    Long TotalLines = 0;
    Long TopLine = 0;
    Long TopOffset = 0;
    Long NextOffset = 0;
    Long FileSize = 0;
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
    FontChoice ViewFont;
    int PrintRange = PR_VISIBLE;
    Long PrintFrom = 0;
    Long PrintTo = 0;
};
