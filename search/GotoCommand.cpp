#include "search/GotoCommand.h"

#include "core/HelpContexts.h"
#include "platform/Help.h"
#include "view/DumpWindow.h"

GotoCommand::GotoCommand(QWidget* frame, const ViewOptions& options)
    : Frame(frame), Options(options) {}

void GotoCommand::Run(DumpWindow& window) {
    const HelpScope help(HC_GOTO);
    GotoDialog dialog(Frame, window.State().FileSize, window.State().OffsetDigits, Offsets, Options,
                      window.Fonts());
    if (dialog.exec() != QDialog::Accepted)
        return;
    Mark(window, dialog.Offset());
}

bool GotoCommand::GoTo(DumpWindow& window, Long offset, const QString& shown) {
    if (offset >= window.State().FileSize) {
        // A start's files open together, and the window in front may be another's: the
        // message names the file by its window's title.
        ShowBeyondEnd(Frame, shown, window.windowTitle());
        return false;
    }
    Mark(window, offset);
    return true;
}

void GotoCommand::Mark(DumpWindow& window, Long offset) {
    Offsets.Add(offset);
    window.SetMark({offset, 1, window.State().DiffResume});
    window.ShowMark(true);
}
