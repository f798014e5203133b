#include "app/DumpApp.h"

#include "app/DumpFrame.h"
#include "platform/ScreenFonts.h"

#include <QCoreApplication>

DumpApp* App = nullptr;

DumpApp::DumpApp() {
    App = this;
}

DumpApp::~DumpApp() {
    Frame.reset();
    if (App == this)
        App = nullptr;
}

namespace {

// The program's own path with its extension, if any, replaced by ".hlp".
std::string HelpFileFor(const std::string& program) {
    const std::size_t slash = program.find_last_of('/');
    const std::size_t dot = program.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return program.substr(0, dot) + ".hlp";
    return program + ".hlp";
}

} // namespace

void DumpApp::InitMainWindow() {
    Fonts = std::make_unique<ScreenFonts>();
    HelpFile = HelpFileFor(QCoreApplication::applicationFilePath().toStdString());
    Intl = ReadIntl();
    Frame = std::make_unique<DumpFrame>();
    MainFrame = Frame.get();
    MainFrame->SetupWindow();
}
