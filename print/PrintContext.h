#pragma once
// A printer opened for measuring (its page and font) or for printing (a document of
// pages). It is closed by deleting it: a document that was not ended goes nowhere.

#include "print/PageGeometry.h"
#include "print/PrintSpooler.h"

#include <QPageSize>
#include <memory>
#include <string>

struct SystemPrinter;

class PrintContext : public PrintSpooler {
public:
    virtual PageDevice Device() const = 0;
    // Makes the print font of an ANSI or an OEM window current; false when the OEM
    // character set cannot be had in a fixed-pitch face (the ANSI font stays current).
    virtual bool SelectFont(bool oem) = 0;
    virtual TextMetrics FontMetrics() const = 0;
};

// The default printer of the print system; null when the system does not know it.
std::unique_ptr<PrintContext> OpenPrintContext(const SystemPrinter& printer, bool forPrinting);

// A printer that writes its documents to a PDF file, on paper printable to the edges.
std::unique_ptr<PrintContext> OpenPdfContext(const std::string& path,
                                             const QPageSize& paper = QPageSize(QPageSize::A4));
