#pragma once
// A printer opened for printing, as the print job drives it: a document of pages drawn
// on a canvas, each call (start, page end, end) answering a result that is negative on
// failure.

#include "platform/Canvas.h"

#include <functional>
#include <string_view>

// Results of the printer's calls.
inline constexpr int SP_ERROR = -1;
inline constexpr int SP_APPABORT = -2; // the program ended the job
inline constexpr int SP_USERABORT = -3;
inline constexpr int SP_OUTOFDISK = -4;
inline constexpr int SP_OUTOFMEMORY = -5;

class PrintSpooler {
public:
    virtual ~PrintSpooler() = default;
    // The procedure is polled while a page is spooled; false asks the spooler to stop.
    virtual int SetAbortProc(std::function<bool()> proc) = 0;
    virtual int StartDoc(std::string_view title) = 0;
    // Ends the page being drawn; the next one starts blank.
    virtual int NewFrame() = 0;
    virtual int EndDoc() = 0;
    // Where the page is drawn, in device pixels, in the print font.
    virtual Canvas& Page() = 0;
};
