#pragma once
// The application object: what every part of the program shares while it runs, reached
// through App. Everything else lives with its owner: the options in the frame's
// ViewOptions, each feature's history and choices in its command, the help context in
// the help module. Its start-up, which builds the frame, is the program's
// (app/DumpApp.cpp).

#include "core/IntlSettings.h"

#include <memory>

class DumpFrame;
class ScreenFonts;

class DumpApp {
public:
    DumpApp();
    ~DumpApp();
    DumpApp(const DumpApp&) = delete;
    DumpApp& operator=(const DumpApp&) = delete;

    // Makes the fonts, reads the locale, starts help and builds the frame.
    void InitMainWindow();
    DumpFrame& MainWindow() const { return *Frame; }

    // The three fonts of the dumps and the dialogs' fields, made once for the run.
    std::unique_ptr<ScreenFonts> Fonts;
    // The date and time formats of the user's locale.
    IntlSettings Intl;
    // Set by Cancel in a progress dialog, or by closing the frame while a long operation
    // runs; the operation polls it and stops.
    bool UserAbort = false;

private:
    std::unique_ptr<DumpFrame> Frame;
};

extern DumpApp* App;
