#pragma once
// Go To in a dump window: asks for an offset, marks that byte and centres the view on it.
// The command keeps this run's offsets.

#include "search/GotoDialog.h"

class DumpWindow;
class QString;
class QWidget;
class ViewOptions;

class GotoCommand {
public:
    GotoCommand(QWidget* frame, const ViewOptions& options);
    void Run(DumpWindow& window);
    // Goes to an offset given outside the dialog, as its OK would, and keeps it in the
    // history; false, after the dialog's message naming the file, when it is beyond the
    // window's file.
    bool GoTo(DumpWindow& window, Long offset, const QString& shown);

    const GotoState& State() const { return Offsets; }
    GotoState& State() { return Offsets; }

private:
    void Mark(DumpWindow& window, Long offset);

    QWidget* Frame;
    const ViewOptions& Options;
    GotoState Offsets;
};
