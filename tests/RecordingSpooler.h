#pragma once
// A printer for tests: records the calls the job makes and what each page shows, and fails
// a call when told to.

#include "print/PrintSpooler.h"
#include "tests/RecordingCanvas.h"

#include <map>
#include <string>
#include <vector>

class RecordingSpooler : public PrintSpooler {
public:
    std::vector<std::string> Escapes;
    std::vector<RecordingCanvas> Pages; // every page ended so far
    RecordingCanvas Current;
    std::string Title;
    // The result a call gives: by its name ("abort", "start", "end") or, for page ends,
    // "frame N" for the Nth one.
    std::map<std::string, int> Results;
    // Called at the end of each page with its number, before the abort procedure.
    std::function<void(int)> OnFrame;

    int SetAbortProc(std::function<bool()> proc) override {
        Abort = std::move(proc);
        return Log("abort");
    }
    int StartDoc(std::string_view title) override {
        Title = std::string(title);
        return Log("start");
    }
    int NewFrame() override {
        if (OnFrame)
            OnFrame(static_cast<int>(Pages.size()) + 1);
        // The spooler asks the abort procedure while it takes the page.
        const bool goOn = !Abort || Abort();
        Pages.push_back(Current);
        Current = {};
        const int result = Log("frame " + std::to_string(Pages.size()));
        return goOn || result < 0 ? result : SP_APPABORT;
    }
    int EndDoc() override { return Log("end"); }
    Canvas& Page() override { return Current; }

private:
    int Log(const std::string& escape) {
        Escapes.push_back(escape);
        auto it = Results.find(escape);
        return it == Results.end() ? 1 : it->second;
    }

    std::function<bool()> Abort;
};
