/*
 * Publishes the application through a global pointer and sets up fonts, accessibility and help
 * before the frame.
 */
#include "core/DumpApp.h"

#include "app/DumpFrame.h"
#include "platform/Help.h"
#include "platform/HelpFile.h"
#include "platform/Intl.h"
#include "platform/ScreenFonts.h"
#include "view/TextAccessible.h"

DumpApp* App = nullptr;

DumpApp::DumpApp() {
    App = this;
}

DumpApp::~DumpApp() {
    // Destroyed while App is still set, so the frame's teardown can use it.
    Frame.reset();
    if (App == this)
        App = nullptr;
}

void DumpApp::InitMainWindow() {
    Fonts = std::make_unique<ScreenFonts>();
    InstallAccessibility();
    StartHelp(FindHelpFile(ProgramPath()));
    Intl = ReadIntl();
    Frame = std::make_unique<DumpFrame>();
    Frame->SetupWindow();
}
