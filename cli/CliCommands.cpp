/*
 * Runs the command named on the command line and turns its outcome into an exit status. RunCli
 * parses the arguments and passes each command its own part of them. Dump, Find and Diff open
 * their inputs through OpenInput before they write a result, gather the output in an OutputBuffer
 * and end in Finish, so an output that cannot be written becomes CLI_ERROR. When a read fails
 * midway, they flush what they have and only then tell the user. The value of errno carries the
 * reason for a failure between these steps, so it is saved before other calls can change it.
 */
#include "cli/CliCommands.h"

#include "cli/CliArgs.h"
#include "cli/CliIo.h"
#include "cli/DumpPieces.h"
#include "cli/FileFind.h"
#include "cli/OutputBuffer.h"
#include "cli/Quoted.h"
#include "cli/StructCommand.h"
#include "cli/Utf8DumpFormatter.h"
#include "compare/CompareRun.h"
#include "core/File.h"
#include "core/HexlarkVersion.h"
#include "core/OffsetMath.h"
#include "encoding/EncodingList.h"
#include "encoding/TextDecoder.h"
#include "platform/CharSet.h"
#include "search/CaseUnits.h"
#include "search/MatchContext.h"
#include "search/PatternMatcher.h"
#include "search/PatternScan.h"
#include "search/PatternScanner.h"
#include "view/DumpLine.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// The reads of the dump, each formatted as one piece: large enough that a piece costs little
// to hand over and write, small enough that the pieces formatted ahead of the output take a
// few megabytes.
constexpr Long DumpChunk = Long{256} << 10;

// The offset width comes from the size of the whole file, not from the range asked for, so the
// columns line up alike whichever part is dumped.
LineFormat DumpFormat(const DumpArgs& d, Long size, const HexTable& digits) {
    LineFormat format;
    format.BytesPerLine = d.BytesPerLine;
    format.HexOffsets = !d.Decimal;
    format.OffsetDigits = OffsetDigitsFor(size, format.HexOffsets);
    format.HexDigits = digits.Digits;
    return format;
}

// Widens the range asked for to whole lines and lets DumpLines send their text to the output in
// file order. A file that shrinks during the dump is no error: the lines that could be read are
// written and the status stays CLI_OK.
int Dump(const DumpArgs& d, int outFd, int errFd) {
    ReadOnlyFile file;
    Long size = 0;
    if (!OpenInput(d.File, file, size, errFd))
        return CLI_ERROR;
    // Offset 0 is the start of any file, an empty one too; a later one must hold a byte.
    if (d.From > 0 && d.From >= size)
        return Fail(errFd, "--from " + std::to_string(d.From) + " lies past the end of " +
                               Quoted(d.File) + ", which holds " + std::to_string(size) + " bytes");
    HexTable digits;
    digits.SetLowerCase(d.Lowercase);
    const std::unique_ptr<TextDecoder> decoder = TextDecoder::Open(d.Encoding);
    const Utf8DumpFormatter formatter(DumpFormat(d, size, digits), CharSetFor(!d.Oem),
                                      decoder.get());
    // Whole lines, as the window shows them, from the one holding From to the one holding To.
    const Long n = d.BytesPerLine;
    // The last byte to show, inclusive; a negative To means up to the end of the file. In an empty
    // file this is -1, which makes the range below empty.
    const Long last = d.To < 0 ? size - 1 : std::min(d.To, size - 1);
    // With 16 bytes a line, From 20, To 40 and a size of 100, last is 40, end is 32 + 16 = 48 and
    // from is 16, so bytes 16 to 47 are shown. The file size caps a last line that is not full.
    const Long end = d.From > last ? 0 : std::min(size, AddOrTop(last / n * n, n));
    // A piece must hold whole lines, since each is formatted as if it starts one. With 7 bytes a
    // line this gives 37449 lines, or 262143 bytes; a line longer than DumpChunk still gets a
    // piece of its own.
    const Long chunk = n * std::max<Long>(1, DumpChunk / n);
    const Long from = d.From / n * n;
    OutputBuffer out(outFd);
    int readError = 0, writeError = 0;
    // iconv keeps a conversion's state in its descriptor: a decoder that goes through it
    // decodes on one thread.
    const bool shared = decoder && (decoder->Family() == EncodingFamily::MultiByte ||
                                    decoder->Family() == EncodingFamily::Stateful);
    const DumpEnd how = DumpLines(file, from, end, chunk, n, formatter,
                                  shared ? 1 : DumpThreadsFor(end - from, decoder != nullptr),
                                  [&](std::string_view text) {
                                      if (out.WriteThrough(text))
                                          return true;
                                      // Saved at once, because DumpLines has more to do before it
                                      // returns and may change errno.
                                      writeError = errno;
                                      return false;
                                  },
                                  readError);
    if (how == DumpEnd::ReadFailed) {
        out.Flush(); // the lines read before the failure are still good
        return Fail(errFd, CannotRead(d.File, readError));
    }
    // Finish takes its message from errno, so the error of a failed write is put back for it.
    errno = writeError;
    return Finish(out, CLI_OK, errFd);
}

// " [41 42] 43": the match and the bytes around it, as the Matches window shows them.
void AppendContext(OutputBuffer& out, const ReadOnlyFile& file, Long offset, int m, int around) {
    out.Append(" ");
    out.Append(ContextHex(ReadMatchContext(file, offset, m, around), "0123456789ABCDEF"));
}

// Prints the offset of each match on a line, or only their number with Count. Bytes are compared
// as they are, through a fold table, or as candidates that the case units confirm. The pattern is
// built before the file is opened, so a bad pattern is reported first.
int Find(const FindArgs& f, int outFd, int errFd) {
    std::vector<std::uint8_t> pattern;
    std::string error;
    if (!CliPatternBytes(f, pattern, error))
        return Usage(errFd, error);
    ReadOnlyFile file;
    Long size = 0;
    if (!OpenInput(f.File, file, size, errFd))
        return CLI_ERROR;
    const bool isAnsi = !f.Oem;
    const std::unique_ptr<TextDecoder> decoder = TextDecoder::Open(f.Encoding);
    // In a text encoding, letters fold as its characters do; its candidates are checked.
    const std::shared_ptr<const CaseUnits> units =
        CaseUnitsFor(pattern, !f.IgnoreCase, decoder.get());
    const FoldTable* fold = nullptr;
    if (f.IgnoreCase && !decoder) {
        // The pattern has to be folded before the scanner is built from it, with the same
        // character set as the table the scanner gets.
        FoldCase(pattern.data(), pattern.size(), isAnsi);
        fold = &FoldTableFor(isAnsi);
    }
    const PatternScanner scan = units ? ScannerFor(*units)
                                      : PatternScanner(pattern.data(),
                                                       static_cast<int>(pattern.size()), fold);
    std::vector<std::uint8_t> window(pattern.size());
    // Without case units each hit of the scanner stands. With them its bytes are read again and
    // compared in full; a candidate that can no longer be read whole counts as no match.
    const auto holds = [&](Long at) {
        return !units || (file.ReadAt(at, window.data(), window.size()) ==
                              static_cast<Long>(window.size()) &&
                          units->Matches(window.data()));
    };
    OutputBuffer out(outFd);
    Long count = 0;
    // Cleared so that a failure that sets no errno is not reported with an older error.
    errno = 0;
    // Candidates that need checking must arrive with their offsets, so the scan may only count
    // when there are no case units.
    const bool read = FindEveryMatch(file, size, scan, f.Backward, f.Count && !units,
                                     [&](Long first, const int* at, int n) {
                                         if (!at) {
                                             count += n;
                                             return;
                                         }
                                         for (int k = 0; k < n; ++k) {
                                             // Positions are relative to the start of the chunk:
                                             // first 4096 and position 10 mean offset 4106 in the
                                             // file.
                                             if (!holds(first + at[k]))
                                                 continue;
                                             ++count;
                                             if (f.Count)
                                                 continue;
                                             out.AppendNumber(first + at[k]);
                                             // A negative Context means that no bytes are shown,
                                             // only the offset.
                                             if (f.Context >= 0)
                                                 AppendContext(out, file, first + at[k],
                                                               scan.Length(), f.Context);
                                             out.Append("\n");
                                         }
                                     });
    if (!read) {
        // Taken before the flush, whose own write could replace it.
        const int why = errno;
        out.Flush(); // the offsets found before the failure are still good
        return Fail(errFd, CannotRead(f.File, why));
    }
    if (f.Count) {
        out.AppendNumber(count);
        out.Append("\n");
    }
    // With Count, a total of 0 is still printed, and the status is CLI_NOTFOUND.
    return Finish(out, count > 0 ? CLI_OK : CLI_NOTFOUND, errFd);
}

void AppendMark(OutputBuffer& out, const DumpState& w, bool withLength) {
    out.Append(" ");
    out.AppendNumber(w.MarkOffset);
    if (withLength) {
        out.Append(" ");
        out.AppendNumber(w.MarkLength);
    }
}

// One line for a step of the comparison, the first file's mark before the second's: "differ 16 4
// 20 4" with lengths, "equal 100 100" without.
void AppendRun(OutputBuffer& out, const char* word, const DumpState& a, const DumpState& b,
               bool withLengths) {
    out.Append(word);
    AppendMark(out, a, withLengths);
    AppendMark(out, b, withLengths);
    out.Append("\n");
}

// Lists the differing runs of two files. Each call of Next moves the comparison on, and the marks
// it leaves in a and b are what gets printed.
int Diff(const DiffArgs& d, int outFd, int errFd) {
    // Opens both files only to report one that cannot be opened, before any output; neither the
    // open file nor its size is used afterwards.
    for (const std::string* path : {&d.File1, &d.File2}) {
        ReadOnlyFile file;
        Long size = 0;
        if (!OpenInput(*path, file, size, errFd))
            return CLI_ERROR;
    }
    DumpState a, b;
    a.FileName = d.File1;
    b.FileName = d.File2;
    CompareListing listing(a, b, d.Capture);
    OutputBuffer out(outFd);
    // Equal ends the loop either way, but only on the first step does it mean that the files are
    // the same; after a difference the status is CLI_NOTFOUND.
    for (bool first = true;; first = false) {
        errno = 0;
        const CompareResult result = listing.Next();
        const int readError = errno;
        switch (result.Outcome) {
        case CompareOutcome::Differ:
            AppendRun(out, "differ", a, b, true);
            break;
        // One file ending before the other is a difference in itself, so this is CLI_NOTFOUND even
        // on the first step.
        case CompareOutcome::Ended:
            AppendRun(out, "ended", a, b, true);
            return Finish(out, CLI_NOTFOUND, errFd);
        case CompareOutcome::Equal:
            AppendRun(out, "equal", a, b, false);
            return Finish(out, first ? CLI_OK : CLI_NOTFOUND, errFd);
        // What remains is a failed read; RepaintA tells which of the two files to name.
        default:
            out.Flush();
            return Fail(errFd, CannotRead(result.RepaintA ? d.File1 : d.File2, readError));
        }
    }
}

} // namespace

int RunCli(const std::vector<std::string>& args, int outFd, int errFd) {
    CliArgs parsed;
    std::string error;
    if (!ParseCliArgs(args, parsed, error))
        return Usage(errFd, error);
    switch (parsed.Command) {
    case CliCommand::Dump: return Dump(parsed.Dump, outFd, errFd);
    case CliCommand::Find: return Find(parsed.Find, outFd, errFd);
    case CliCommand::Diff: return Diff(parsed.Diff, outFd, errFd);
    case CliCommand::Struct: return RunStruct(parsed.Struct, outFd, errFd);
    case CliCommand::ListEncodings: {
        OutputBuffer out(outFd, 8192);
        out.Append("ansi           the ANSI character set (Windows-1252), the default\n"
                   "oem            the OEM character set (code page 437)\n");
        // Entries with an empty name are left out of the list.
        for (const OfferedEncoding& e : OfferedEncodings())
            if (*e.Name) {
                std::string name = e.Name;
                // Descriptions start at column 15, as in the two lines above: "UTF-8" is padded to
                // 15 characters, while a name of 20 gets a single space and pushes its description
                // right.
                name.resize(std::max<std::size_t>(name.size() + 1, 15), ' ');
                out.Append(name + e.Description + "\n");
            }
        return Finish(out, CLI_OK, errFd);
    }
    case CliCommand::Version: {
        OutputBuffer out(outFd, 64);
        out.Append(std::string("hexlark-cli ") + HexlarkVersion + "\n");
        return Finish(out, CLI_OK, errFd);
    }
    // Any other command prints the help, which counts as success.
    default: {
        OutputBuffer out(outFd, 8192);
        out.Append(CliHelpText());
        return Finish(out, CLI_OK, errFd);
    }
    }
}
