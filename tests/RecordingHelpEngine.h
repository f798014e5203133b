/*
 * Turns each help request into a HelpCall appended to Calls in order, so a test can compare
 * entries by value.
 */
#pragma once
// A help engine that records the calls the program makes instead of showing help. It is
// installed while it lives.

#include "platform/HelpEngine.h"

#include <string>
#include <vector>

struct HelpCall {
    unsigned Command = 0;
    long Data = 0;
    std::string File;
    bool operator==(const HelpCall&) const = default;
};

class RecordingHelpEngine : public HelpEngine {
public:
    RecordingHelpEngine() { SetHelpEngine(this); }
    // Clears the engine instead of bringing back an earlier one, so two recorders should not
    // overlap in lifetime.
    ~RecordingHelpEngine() override { SetHelpEngine(nullptr); }
    RecordingHelpEngine(const RecordingHelpEngine&) = delete;
    RecordingHelpEngine& operator=(const RecordingHelpEngine&) = delete;

    void ShowContext(const std::string& helpFile, long context) override {
        Calls.push_back({HELP_CONTEXT, context, helpFile});
    }
    void ShowIndex(const std::string& helpFile) override {
        // Only ShowContext carries a number; the other calls record 0 as Data.
        Calls.push_back({HELP_INDEX, 0, helpFile});
    }
    void ShowHelpOnHelp(const std::string& helpFile) override {
        Calls.push_back({HELP_HELPONHELP, 0, helpFile});
    }
    void Quit() override { Calls.push_back({HELP_QUIT, 0, {}}); }

    std::vector<HelpCall> Calls;
};
