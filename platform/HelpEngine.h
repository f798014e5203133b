#pragma once
// The help engine: shows a topic by context number, the index, the topic on using help,
// or closes. The help viewer is the engine unless a test installs one that records the
// calls.

#include <string>

class HelpEngine {
public:
    virtual ~HelpEngine() = default;
    virtual void ShowContext(const std::string& helpFile, long context) = 0;
    virtual void ShowIndex(const std::string& helpFile) = 0;
    virtual void ShowUsingHelp(const std::string& helpFile) = 0;
    virtual void Quit() = 0;
};

// The engine in use: the installed one, or else the help viewer, made on first use.
HelpEngine& CurrentHelpEngine();
// The engine in use if there is one yet: the installed one or a viewer already made.
HelpEngine* ExistingHelpEngine();

// Installs an engine in place of the help viewer; null puts the viewer back. The engine
// stays owned by the caller.
void SetHelpEngine(HelpEngine* engine);
