#pragma once
// The help engine the program calls with WinHelp: show a topic by context number, the
// index, the topic on using help, or close. The help viewer is the engine unless a test
// installs one that records the calls.

#include <string>

enum HelpCommand : unsigned {
    HELP_CONTEXT = 1,    // the topic of a context number
    HELP_QUIT = 2,       // help is no longer needed: close it
    HELP_INDEX = 3,      // the help index
    HELP_HELPONHELP = 4, // the topic on using help
};

class HelpEngine {
public:
    virtual ~HelpEngine() = default;
    virtual void ShowContext(const std::string& helpFile, long context) = 0;
    virtual void ShowIndex(const std::string& helpFile) = 0;
    virtual void ShowHelpOnHelp(const std::string& helpFile) = 0;
    virtual void Quit() = 0;
};

// Passes one request to the engine in use. False for a command it does not know.
bool WinHelp(const std::string& helpFile, unsigned command, long data);

// Installs an engine in place of the help viewer; null puts the viewer back. The engine
// stays owned by the caller.
void SetHelpEngine(HelpEngine* engine);
