#include "platform/HelpEngine.h"

#include "platform/HelpViewer.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

HelpEngine* Installed = nullptr;
QPointer<HelpViewer> Viewer;

// The viewer has no owner window, so it is deleted when the application ends, while the
// widgets still can be.
void DeleteViewer() {
    delete Viewer.data();
}

HelpViewer& TheViewer() {
    if (!Viewer) {
        Viewer = new HelpViewer;
        qAddPostRoutine(DeleteViewer);
    }
    return *Viewer;
}

} // namespace

void SetHelpEngine(HelpEngine* engine) {
    Installed = engine;
}

bool WinHelp(const std::string& helpFile, unsigned command, long data) {
    // Quitting help that never opened must not create the viewer just to close it.
    if (command == HELP_QUIT && !Installed && !Viewer)
        return true;
    HelpEngine& engine = Installed ? *Installed : TheViewer();
    switch (command) {
    case HELP_CONTEXT: engine.ShowContext(helpFile, data); return true;
    case HELP_INDEX: engine.ShowIndex(helpFile); return true;
    case HELP_HELPONHELP: engine.ShowHelpOnHelp(helpFile); return true;
    case HELP_QUIT: engine.Quit(); return true;
    default: return false;
    }
}
