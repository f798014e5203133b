#pragma once
// A progress reporter for engine tests: records the protocol as text and lets a test act
// on the file between blocks or stop the operation.

#include "core/ProgressReporter.h"

#include <functional>
#include <string>
#include <vector>

class RecordingProgress : public ProgressReporter {
public:
    std::vector<std::string> Events;
    std::vector<Long> Positions; // of every ShowProgress, in order
    int Begun = 0;
    int Ended = 0;
    int Pumps = 0;
    // Called from ShowProgress with its count from 1, just before that block is read.
    std::function<void(int)> BeforeBlock;
    // Called from PumpMessages with its count from 1; true stops the operation.
    std::function<bool(int)> Stop;

    void Begin(std::string_view caption, std::string_view label) override {
        ++Begun;
        Events.push_back("begin " + std::string(caption) + " / " + std::string(label));
    }
    void SetLabel(std::string_view label) override {
        Events.push_back("label " + std::string(label));
    }
    void ShowProgress(Long position, Long total, bool forward) override {
        Positions.push_back(position);
        Events.push_back("show " + std::to_string(position) + " " + std::to_string(total) +
                         (forward ? " forward" : " backward"));
        if (BeforeBlock)
            BeforeBlock(static_cast<int>(Positions.size()));
    }
    bool PumpMessages() override {
        ++Pumps;
        Events.push_back("pump");
        return Stop && Stop(Pumps);
    }
    void End() override {
        ++Ended;
        Events.push_back("end");
    }
};
