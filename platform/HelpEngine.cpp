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

HelpEngine& CurrentHelpEngine() {
    return Installed ? *Installed : TheViewer();
}

HelpEngine* ExistingHelpEngine() {
    return Installed ? Installed : Viewer.data();
}
