#pragma once
// Printing tests: the default printer as the print system names it, opened as a
// recording printer, and a fixed clock for the page header.

#include "platform/SystemPrinter.h"
#include "print/PrintDialog.h"
#include "print/PrintSeams.h"
#include "tests/AppFixture.h"
#include "tests/RecordingPrintContext.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <optional>

class PrintFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        SystemPrinters().Default = [this] {
            return Printer;
        };
        PrintSeams().Open = [this](const SystemPrinter&, bool forPrinting) {
            ++(forPrinting ? PrintOpens : MeasureOpens);
            if (forPrinting ? !CanPrint : !CanMeasure)
                return std::unique_ptr<PrintContext>();
            return std::unique_ptr<PrintContext>(
                std::make_unique<RecordingPrintContext>(Spooler, OemFont));
        };
        PrintSeams().Clock = [] {
            return std::time_t{1766570645};
        };
    }
    void TearDown() override {
        SystemPrinters() = {};
        PrintSeams() = {};
        AppFixture::TearDown();
    }

    // Acts on the Print dialog once it shows, then lets it run.
    static void OnDialog(std::function<void(PrintDialog&)> act, int tries = 500) {
        QTimer::singleShot(1, [act, tries] {
            auto* d = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
            if (d)
                act(*d);
            else if (tries > 0)
                OnDialog(act, tries - 1); // not up yet
        });
    }

    // None: the print system has no default printer.
    std::optional<SystemPrinter> Printer = SystemPrinter{"PDF", "CUPS-PDF", "CUPS"};
    bool CanMeasure = true;
    bool CanPrint = true;
    bool OemFont = true;
    int MeasureOpens = 0;
    int PrintOpens = 0;
    RecordingSpooler Spooler;
};
