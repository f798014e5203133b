#pragma once
// A help engine that records the calls the program makes instead of showing help. It is
// installed while it lives.

#include "platform/HelpEngine.h"

#include <string>
#include <vector>

// What the engine was asked to show.
enum class HelpAsked { Topic, Index, UsingHelp, Quit };

struct HelpCall {
    HelpAsked Asked = HelpAsked::Topic;
    long Context = 0;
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
        Calls.push_back({HelpAsked::Topic, context, helpFile});
    }
    void ShowIndex(const std::string& helpFile) override {
        Calls.push_back({HelpAsked::Index, 0, helpFile});
    }
    void ShowUsingHelp(const std::string& helpFile) override {
        Calls.push_back({HelpAsked::UsingHelp, 0, helpFile});
    }
    void Quit() override { Calls.push_back({HelpAsked::Quit, 0, {}}); }

    std::vector<HelpCall> Calls;
};
