#pragma once
// The print job: pages of a header of two lines and a rule, then dump lines of the file,
// each line read from the file as it is printed.

#include <memory>
#include "core/ProgressReporter.h"
#include "print/PageGeometry.h"
#include "print/PrintSpooler.h"

#include <string>
#include <string_view>

namespace PrintText {
inline constexpr std::string_view Caption = "Hexlark: Print";
inline constexpr std::string_view Printing = "Printing page";
// "Hexlark V" and the major.minor of the program's version, under the file name.
std::string Version();
} // namespace PrintText

// At most 31 characters: "Hexlark: " and the file name shortened to fit.
std::string PrintJobTitle(const std::string& fileName);

class TextDecoder;

struct PrintJob {
    std::string FileName;
    std::string HeaderName; // the file name in the print font's characters
    Long From = 0;
    Long To = 0; // lowered when the file turns out shorter
    Long PageCount = 0;
    PageMetrics Page;
    PrintLayout Layout;
    int OffsetDigits = 1;
    bool HexOffsets = false;
    const char* HexDigits = "0123456789ABCDEF";
    std::string DateTime; // the same on every page
    // The window's text encoding for the character column; null for the font's own set.
    std::shared_ptr<const TextDecoder> Decoder;
};

struct PrintOutcome {
    int Result = 0;        // of the last printer call, or SP_APPABORT when the job stopped itself
    bool FileLost = false; // the file could no longer be read: its window must report it
    bool DocumentEnded = false;
};

// Runs the job from the abort procedure to the document end. The progress dialog is up
// from the start of the document until the job ends, however it ends.
PrintOutcome RunPrintJob(PrintJob& job, PrintSpooler& spooler, ProgressReporter& progress);

// The message for a job's result; empty when there is none to show.
std::string_view PrintErrorText(int result);
