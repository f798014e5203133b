/*
 * Prints a range of a file as a hex dump, page by page, through a PrintSpooler. RunPrintJob builds
 * a JobRun, whose Run sets the abort procedure, starts the document and loops over the dump lines,
 * starting a page whenever the line counter is full. Each line is read, formatted and drawn in one
 * go. The loop ends through Job.To, which is lowered when the file has shrunk. Failures leave
 * through EndPrintJob, with their result in Outcome.
 */
#include "print/PrintJob.h"

#include "core/File.h"
#include "core/HexlarkVersion.h"
#include "encoding/TextDecoder.h"
#include "view/DecodedColumn.h"
#include "view/DumpLine.h"

#include <algorithm>
#include <vector>

std::string PrintText::Version() {
    return "Hexlark V" + std::to_string(HexlarkVersionMajor) + "." +
           std::to_string(HexlarkVersionMinor);
}

std::string PrintJobTitle(const std::string& fileName) {
    const std::string prefix = "Hexlark: ";
    // The prefix takes 9 of the 31 characters, which leaves 22 for the name.
    return prefix + ShortenPath(fileName, 31 - prefix.size());
}

std::string_view PrintErrorText(int result) {
    switch (result) {
    case SP_OUTOFDISK: return "Insufficient free disk space for temporary print files.";
    case SP_OUTOFMEMORY: return "Insufficient free memory to complete printing.";
    default: return {};
    }
}

namespace {

LineFormat FormatOf(const PrintJob& job) {
    LineFormat f;
    f.BytesPerLine = job.Layout.BytesPerLine;
    f.OffsetDigits = job.OffsetDigits;
    f.HexOffsets = job.HexOffsets;
    f.HexDigits = job.HexDigits;
    f.FirstChar = job.Page.FirstChar;
    f.LastChar = job.Page.LastChar;
    return f;
}

class JobRun {
public:
    // The members are built before Run() checks the layout, so negative widths are raised to 0
    // here; cast to size_t they would ask for a huge buffer.
    JobRun(PrintJob& job, PrintSpooler& spooler, ProgressReporter& progress)
        : Job(job), Spooler(spooler), Progress(progress), Formatter(FormatOf(job)),
          Line(static_cast<std::size_t>(std::max(job.Page.CharsPerLine, 0)), ' '),
          Bytes(static_cast<std::size_t>(std::max(job.Layout.BytesPerLine, 0))) {}

    PrintOutcome Run();

private:
    bool StartPrintPage(Long page);
    bool PrintDumpLine(int line, Long& offset);
    void DrawHeader(Long page);
    // Every way out after the document started comes here once.
    PrintOutcome EndPrintJob(int result);

    PrintJob& Job;
    PrintSpooler& Spooler;
    ProgressReporter& Progress;
    DumpLineFormatter Formatter;
    std::string Line;
    std::vector<std::uint8_t> Bytes;
    bool Begun = false;
    PrintOutcome Outcome;
};

PrintOutcome JobRun::Run() {
    // A layout without room for a byte prints nothing; the caller refuses it beforehand.
    if (Job.Layout.BytesPerLine <= 0 || Job.Page.LinesPerPage <= 0)
        return EndPrintJob(SP_ERROR);
    // The two answers are opposite: PumpMessages returns true to stop, the abort procedure true to
    // go on.
    int result = Spooler.SetAbortProc([this] { return !Progress.PumpMessages(); });
    if (result < 0)
        return EndPrintJob(result);
    result = Spooler.StartDoc(PrintJobTitle(Job.FileName));
    if (result < 0)
        return EndPrintJob(result);
    Progress.Begin(PrintText::Caption, PrintText::Printing);
    Begun = true;
    int line = Job.Page.LinesPerPage; // so that the first line starts a page
    Long page = 0;
    for (Long offset = Job.From; offset <= Job.To;) {
        if (line >= Job.Page.LinesPerPage) {
            if (!StartPrintPage(++page))
                return Outcome;
            line = Job.Layout.HeaderLines;
        }
        if (!PrintDumpLine(++line, offset))
            return Outcome;
    }
    // StartPrintPage ends the page before the one it starts, so the last page is still open here.
    result = Spooler.NewFrame();
    if (result < 0)
        return EndPrintJob(result);
    result = Spooler.EndDoc();
    Outcome.DocumentEnded = result >= 0;
    return EndPrintJob(result);
}

bool JobRun::StartPrintPage(Long page) {
    if (page > 1) {
        const int result = Spooler.NewFrame();
        if (result < 0) {
            // The answer is ignored: the spooler's own result is what ends the job.
            Progress.PumpMessages();
            EndPrintJob(result);
            return false;
        }
    }
    Progress.ShowProgress(page, Job.PageCount, true);
    // Asked before the header is drawn, so nothing of a page is drawn once the user has cancelled.
    const bool stop = Progress.PumpMessages();
    if (stop) {
        EndPrintJob(SP_APPABORT);
        return false;
    }
    DrawHeader(page);
    return true;
}

void JobRun::DrawHeader(Long page) {
    Canvas& c = Spooler.Page();
    const PageMetrics& p = Job.Page;
    const int xL = p.LeftMargin;
    const int xR = p.PageWidth - p.RightMargin;
    int y = p.TopMargin;
    const auto right = [&](const std::string& text) {
        c.TextOut(xR - static_cast<int>(text.size()) * p.CharWidth, y, text);
    };
    // Twenty columns stay free for the page number: a line of 80 characters gives the name 60.
    const auto nameChars = static_cast<std::size_t>(std::max(20, p.CharsPerLine - 20));
    c.TextOut(xL, y, ShortenPath(Job.HeaderName, nameChars));
    right("Page " + std::to_string(page));
    y += p.LineHeight;
    c.TextOut(xL, y, PrintText::Version());
    right(Job.DateTime);
    // The rule lies a quarter into the third line: 25 pixels below the top of the version line
    // when lines are 20 high. Multiplying first keeps the quarter in whole numbers.
    y += 5 * p.LineHeight / 4;
    c.Line(xL, y, xR, y);
}

// Opens, sizes and closes the file for each line, so no handle stays open between lines and a
// change to the file shows at the next one. Returns false only after EndPrintJob has run.
bool JobRun::PrintDumpLine(int line, Long& offset) {
    ReadOnlyFile file;
    Long size = 0;
    if (!OpenAndSize(Job.FileName, file, size)) {
        Outcome.FileLost = true;
        EndPrintJob(SP_APPABORT);
        return false;
    }
    Job.To = std::min(Job.To, size - 1);
    // The offset stays put, but the lowered Job.To ends the loop in Run. For a file that is now
    // empty, Job.To is -1.
    if (offset > Job.To)
        return true;
    const Long want = std::min<Long>(Job.To - offset + 1, Job.Layout.BytesPerLine);
    // In a text encoding the line is read with the bytes before and after it that its
    // characters need.
    const TextDecoder* decoder = Job.Decoder.get();
    const Long before = decoder ? std::min<Long>(decoder->LookBack(), offset) : 0;
    const Long after = decoder ? std::max<Long>(0, std::min<Long>(decoder->LookAhead(),
                                                                  size - offset - want))
                               : 0;
    Bytes.resize(static_cast<std::size_t>(before + want + after));
    Long got = file.ReadAt(offset - before, Bytes.data(), Bytes.size());
    file.Close();
    const Long read = got;
    // The count includes the bytes before the line: with 4 before and 16 wanted, 18 read leave 14
    // for the line, while read keeps the 18 for the decoder. A failed read must skip the clamp,
    // which would turn it into 0.
    if (read >= 0)
        got = std::clamp<Long>(read - before, 0, want);
    if (got < 0) {
        // A read that fails is taken as a file that can no longer be read.
        Outcome.FileLost = true;
        EndPrintJob(SP_APPABORT);
        return false;
    }
    if (got < want) // it shrank since it was sized: it ends here
        Job.To = offset + got - 1;
    if (got > 0) {
        std::fill(Line.begin(), Line.end(), ' ');
        const LineFormat& f = Formatter.Format();
        // FormatLine writes into Line, so a format wider than the buffer is left out and the line
        // prints as spaces.
        if (f.LineChars() <= static_cast<int>(Line.size()))
            Formatter.FormatLine(Line.data(), offset, Bytes.data() + before, static_cast<int>(got));
        const int y = Job.Page.TopMargin + (line - 1) * Job.Page.LineHeight;
        std::u32string column;
        if (decoder && f.LineChars() <= static_cast<int>(Line.size())) {
            std::vector<DecodedCell> cells(static_cast<std::size_t>(got));
            decoder->Decode(Bytes.data(), static_cast<std::size_t>(read), offset - before,
                            static_cast<std::size_t>(before), static_cast<std::size_t>(before + got),
                            cells.data());
            column = ColumnCells(cells.data(), static_cast<int>(got));
            // Blanked, so that the font's own characters are not drawn under the decoded cells.
            std::fill_n(Line.begin() + f.CharColumn(0), got, ' ');
        }
        Spooler.Page().TextOut(Job.Page.LeftMargin, y, Line);
        if (!column.empty())
            Spooler.Page().DrawCells(Job.Page.LeftMargin + f.CharColumn(0) * Job.Page.CharWidth, y,
                                     column);
    }
    offset += Job.Layout.BytesPerLine;
    return true;
}

PrintOutcome JobRun::EndPrintJob(int result) {
    // A refused abort procedure or document comes here before Progress.Begin, with no dialog to
    // end.
    if (Begun)
        Progress.End();
    Begun = false;
    Outcome.Result = result;
    return Outcome;
}

} // namespace

PrintOutcome RunPrintJob(PrintJob& job, PrintSpooler& spooler, ProgressReporter& progress) {
    return JobRun(job, spooler, progress).Run();
}
