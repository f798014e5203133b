#include "search/GotoCommand.h"

#include "core/HelpContexts.h"
#include "view/DumpWindow.h"
#include "view/Help.h"

GotoCommand::GotoCommand(QWidget* frame, const ViewOptions& options)
    : Frame(frame), Options(options) {}

void GotoCommand::Run(DumpWindow& window) {
    const HelpScope help(HC_GOTO);
    GotoDialog dialog(Frame, window.State().FileSize, window.State().OffsetDigits, Offsets,
                      Options);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Offsets.Add(dialog.Offset());
    window.SetMark({dialog.Offset(), 1, window.State().DiffResume});
    window.ShowMark(true);
}
