#pragma once
// A printer for GUI tests: a 300 dpi Letter page whose printable area starts a quarter
// inch from every edge, a font of 30 by 50 pixels, and a recording spooler.

#include "print/PrintContext.h"
#include "tests/RecordingSpooler.h"

class RecordingPrintContext : public PrintContext {
public:
    explicit RecordingPrintContext(RecordingSpooler& spooler, bool oemFont = true)
        : Spooler(spooler), OemFont(oemFont) {}

    PageDevice Device() const override { return {2400, 3150, 300, 300, 2550, 3300, 75, 75}; }
    bool SelectFont(bool oem) override {
        Oem = oem && OemFont;
        return Oem || !oem;
    }
    TextMetrics FontMetrics() const override {
        return {30, 50, static_cast<std::uint8_t>(Oem ? 0x01 : 0x20), 0xFF};
    }
    int SetAbortProc(std::function<bool()> proc) override {
        return Spooler.SetAbortProc(std::move(proc));
    }
    int StartDoc(std::string_view title) override { return Spooler.StartDoc(title); }
    int NewFrame() override { return Spooler.NewFrame(); }
    int EndDoc() override { return Spooler.EndDoc(); }
    Canvas& Page() override { return Spooler.Page(); }

private:
    RecordingSpooler& Spooler;
    bool OemFont;
    bool Oem = false;
};
