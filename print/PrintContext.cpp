#include "print/PrintContext.h"

#include "platform/SystemPrinter.h"
#include "print/PrintFont.h"
#include "print/PrinterCanvas.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cups/cups.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The document file. Its writes are checked here: the PDF writer does not report them.
class SpoolFile : public QIODevice {
public:
    explicit SpoolFile(int fd) : Fd(fd) { open(QIODevice::WriteOnly); }
    ~SpoolFile() override { ::close(Fd); }
    int Error() const { return ErrorNumber; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        qint64 done = 0;
        while (done < size) {
            const ssize_t n = ::write(Fd, data + done, static_cast<std::size_t>(size - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ErrorNumber = n < 0 ? errno : ENOSPC;
                return -1;
            }
            done += n;
        }
        return done;
    }

private:
    int Fd;
    int ErrorNumber = 0;
};

int ResultOf(int error) {
    switch (error) {
    case 0: return 1;
    case ENOSPC:
    case EDQUOT: return SP_OUTOFDISK;
    case ENOMEM: return SP_OUTOFMEMORY;
    default: return SP_ERROR;
    }
}

class PdfPrintContext : public PrintContext {
public:
    // Queue empty: the document stays in the file at path. Otherwise the document is
    // written to a temporary file and handed to the queue at its end.
    PdfPrintContext(QPageLayout layout, int dpi, std::string queue, std::string path)
        : Layout(std::move(layout)), Dpi(dpi), Queue(std::move(queue)), Path(std::move(path)) {
        SelectFont(false);
    }
    ~PdfPrintContext() override { Close(); }

    PageDevice Device() const override {
        const QRect paper = Layout.fullRectPixels(Dpi);
        const QRect area = Layout.paintRectPixels(Dpi);
        return {area.width(),  area.height(),  Dpi,      Dpi,
                paper.width(), paper.height(), area.x(), area.y()};
    }
    bool SelectFont(bool oem) override {
        PrintFont font = MakePrintFont(oem, Dpi, Dpi);
        if (!font.Valid())
            return false;
        Font = std::move(font);
        return true;
    }
    TextMetrics FontMetrics() const override { return Font.Metrics; }

    int SetAbortProc(std::function<bool()> proc) override {
        Abort = std::move(proc);
        return 1;
    }
    int StartDoc(std::string_view title) override;
    int NewFrame() override;
    int EndDoc() override;
    Canvas& Page() override;

private:
    int Written() const { return ResultOf(File->Error()); }
    // Ends the painter and closes the file; a document that did not reach its end is
    // removed, as a spooler drops a job whose printer context is deleted.
    void Close();

    QPageLayout Layout;
    int Dpi;
    std::string Queue;
    std::string Path;
    std::string Title;
    PrintFont Font;
    std::function<bool()> Abort;
    std::unique_ptr<SpoolFile> File;
    std::unique_ptr<QPdfWriter> Writer;
    std::unique_ptr<QPainter> Painter;
    std::unique_ptr<PrinterCanvas> Surface;
    bool Ended = false;
    bool OwnFile = false;  // a file of ours, which an unfinished document does not leave
    bool PageDone = false; // the page has ended; the writer starts the next one when drawn on
};

int PdfPrintContext::StartDoc(std::string_view title) {
    Title = std::string(title);
    if (Path.empty()) {
        std::string pattern = QDir::tempPath().toStdString() + "/hexlark-print-XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            return ResultOf(errno);
        Path = pattern;
        OwnFile = true;
        File = std::make_unique<SpoolFile>(fd);
    } else {
        const int fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return ResultOf(errno);
        struct stat st {};
        OwnFile = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        File = std::make_unique<SpoolFile>(fd);
    }
    Writer = std::make_unique<QPdfWriter>(File.get());
    Writer->setResolution(Dpi);
    Writer->setPageLayout(Layout);
    Writer->setTitle(QString::fromStdString(Title));
    Writer->setCreator(QStringLiteral("Hexlark"));
    Painter = std::make_unique<QPainter>();
    if (!Painter->begin(Writer.get()))
        return SP_ERROR;
    Surface = std::make_unique<PrinterCanvas>(*Painter, Font, Dpi);
    return 1;
}

// The writer starts a new page where the spooler ends one: the next page begins only
// when something is drawn on it, so the document gets no blank page at its end.
Canvas& PdfPrintContext::Page() {
    if (PageDone) {
        PageDone = false;
        Writer->newPage();
    }
    return *Surface;
}

int PdfPrintContext::NewFrame() {
    PageDone = true;
    if (const int result = Written(); result < 0)
        return result;
    // The page is spooled: the user may stop the job here.
    if (Abort && !Abort())
        return SP_APPABORT;
    return 1;
}

int PdfPrintContext::EndDoc() {
    if (!Painter->end())
        return SP_ERROR;
    if (const int result = Written(); result < 0)
        return result;
    Ended = true;
    if (Queue.empty())
        return 1;
    cups_option_t* options = nullptr;
    int count = cupsAddOption("media", Layout.pageSize().key().toUtf8().constData(), 0, &options);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, Queue.c_str(), Path.c_str(), Title.c_str(),
                                   count, options);
    cupsFreeOptions(count, options);
    return job > 0 ? 1 : SP_ERROR;
}

void PdfPrintContext::Close() {
    if (Painter && Painter->isActive())
        Painter->end();
    Surface.reset();
    Painter.reset();
    Writer.reset();
    File.reset();
    // The queue has its own copy; a file of our own stays only when it is complete.
    if (OwnFile && (!Queue.empty() || !Ended))
        ::unlink(Path.c_str());
}

} // namespace

std::unique_ptr<PrintContext> OpenPrintContext(const SystemPrinter& printer, bool) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer.Name));
    if (info.isNull())
        return nullptr;
    QPrinter device(info, QPrinter::HighResolution);
    // The printable area is what the printer can print, not a margin of the toolkit's.
    QPageLayout layout = device.pageLayout();
    layout.setUnits(QPageLayout::Point);
    layout.setMargins(layout.minimumMargins());
    return std::make_unique<PdfPrintContext>(layout, device.resolution(), printer.Name,
                                             std::string());
}

std::unique_ptr<PrintContext> OpenPdfContext(const std::string& path, const QPageSize& paper) {
    QPageLayout layout(paper, QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
    return std::make_unique<PdfPrintContext>(layout, 1200, std::string(), path);
}
