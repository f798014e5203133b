// Prints a file to a PDF as File > Print does on a PDF printer: the whole file, the
// printer's font and layout, every line read from the file as it is printed.
//   hexlark_print_bench FILE OUTPUT.pdf [a4|letter]
// Writes "pages seconds peak-KiB" on standard output; the peak is the process's whole
// resident set at its highest.

#include "core/File.h"
#include "print/PageGeometry.h"
#include "print/PrintContext.h"
#include "print/PrintJob.h"
#include "view/DumpLine.h"

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <sys/resource.h>

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s FILE OUTPUT.pdf [a4|letter]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ReadOnlyFile file;
    Long size = 0;
    if (!OpenAndSize(argv[1], file, size) || size <= 0) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    file.Close();

    const auto start = std::chrono::steady_clock::now();
    const bool letter = argc == 4 && std::string_view(argv[3]) == "letter";
    std::unique_ptr<PrintContext> printer =
        OpenPdfContext(argv[2], QPageSize(letter ? QPageSize::Letter : QPageSize::A4));
    PrintJob job;
    job.FileName = job.HeaderName = argv[1];
    job.From = 0;
    job.To = size - 1;
    job.OffsetDigits = OffsetDigitsFor(size, true);
    job.HexOffsets = true;
    job.Page = MeasurePage(printer->Device(), printer->FontMetrics());
    job.Layout = ComputePrintLayout(job.Page, job.OffsetDigits, false);
    job.PageCount = PageCount(job.From, job.To, job.Layout.BytesPerPage);
    job.DateTime = "12:00:00 PM  12/24/26";
    SilentProgress progress;
    const PrintOutcome outcome = RunPrintJob(job, *printer, progress);
    printer.reset();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!outcome.DocumentEnded) {
        std::fprintf(stderr, "the job ended with %d\n", outcome.Result);
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%lld %.3f %ld\n", static_cast<long long>(job.PageCount), seconds, usage.ru_maxrss);
    return 0;
}
