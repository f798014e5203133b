#include "print/PrintCommand.h"

#include "core/HelpContexts.h"
#include "platform/CharSet.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "print/PrintJob.h"
#include "print/PrintSeams.h"
#include "print/Printer.h"
#include "view/DateTime.h"
#include "view/DumpWindow.h"
#include "view/ViewOptions.h"
#include "widgets/AbortDialog.h"

#include <QFile>
#include <QPointer>
#include <ctime>

namespace {

// The time and date of the job's start, as every page shows them.
std::string StartTime(const IntlSettings& intl) {
    const std::time_t now = PrintSeams().Clock ? PrintSeams().Clock() : std::time(nullptr);
    const FileDateTime t = ToFileDateTime(now);
    return FormatTime(t, intl.TimeSep, intl.AmText, intl.PmText, intl.TimeFormat,
                      intl.TimeLeadZero) +
           "  " + FormatDate(t, intl.ShortDateFmt);
}

// Names are bytes, mostly UTF-8; the header shows each character the print font has.
std::string PrintedName(const std::string& name, const CharSet& set) {
    std::string out;
    for (char32_t c : QFile::decodeName(name.c_str()).toUcs4()) {
        const int b = set.FromUnicode(c);
        out += b > 0 ? static_cast<char>(b) : '?';
    }
    return out;
}

} // namespace

void PrintCommand::Run(DumpWindow& window) {
    PrintState range;
    {
        const HelpScope help(HC_PRINT);
        PrintDialog dialog(window, Options, OemWarned);
        if (dialog.Execute() != ID_OK)
            return;
        window.RememberPrint(dialog.Remembered());
        range = dialog.Range();
    }
    RunPrintJob(window, range);
}

void PrintCommand::RunPrintJob(DumpWindow& window, const PrintState& range) {
    const HelpScope help(HC_PRINTING);
    const DumpState& w = window.State();
    OpenedPrinter printer;
    if (!OpenPrinter(true, &window, w.ViewFont.IsAnsi, OemWarned, printer))
        return;
    PrintJob job;
    job.FileName = w.FileName;
    job.HeaderName = PrintedName(w.FileName, CharSetFor(!printer.Oem));
    job.From = range.From;
    job.To = range.To;
    job.PageCount = range.PageCount;
    job.Page = printer.Page;
    job.Layout = ComputePrintLayout(printer.Page, w.OffsetDigits, Options.FillWindow);
    job.OffsetDigits = w.OffsetDigits;
    job.HexOffsets = Options.HexOffsets;
    job.HexDigits = Options.HexDigits.Digits;
    job.Decoder = window.SharedDecoder();
    if (job.Layout.BytesPerPage <= 0) {
        // A page without room for one line of bytes cannot print the dump.
        ShowUnableToPrint(&window, printer.Identity);
        return;
    }
    job.DateTime = StartTime(Options.Intl);

    // Events run while the job does: the window may be closed meanwhile.
    const QPointer<DumpWindow> owner(&window);
    PrintOutcome outcome;
    {
        AbortDialog progress(Frame, Options);
        progress.HexNumbers = false; // it counts pages
        outcome = ::RunPrintJob(job, *printer.Context, progress);
    }
    printer.Context.reset(); // a document that did not end is dropped
    QWidget* parent = owner ? static_cast<QWidget*>(owner.data()) : Frame;
    if (outcome.FileLost && owner)
        owner->viewport()->update();
    const std::string_view message = PrintErrorText(outcome.Result);
    if (!message.empty()) {
        ShowWarning(parent,
                    QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())),
                    QStringLiteral("Hexlark: Print Error"));
    } else if (outcome.Result == SP_ERROR) {
        // Nothing else tells the user of a printer call that failed (a queue that refuses
        // the document, a file that cannot be written): the printout is lost.
        ShowUnableToPrint(parent, printer.Identity);
    }
}
