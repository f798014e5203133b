#include "search/GotoCommand.h"

#include "core/DumpApp.h"
#include "core/HelpContexts.h"
#include "search/GotoDialog.h"
#include "view/DumpWindow.h"

GotoCommand::GotoCommand(QWidget* frame) : Frame(frame) {}

void GotoCommand::Run(DumpWindow& window) {
    App->HelpContext = HC_GOTO;
    GotoDialog dialog(Frame, window.State().FileSize, window.State().OffsetDigits);
    if (dialog.exec() == QDialog::Accepted) {
        window.State().MarkOffset = dialog.Offset();
        window.State().MarkLength = 1;
        window.ShowMark(true);
    }
    App->HelpContext = HC_NONE;
}
