#pragma once
// Go To in a dump window: asks for an offset, marks that byte and centres the view on it.
// The command keeps this run's offsets.

#include "search/GotoDialog.h"

class DumpWindow;
class QWidget;
class ViewOptions;

class GotoCommand {
public:
    GotoCommand(QWidget* frame, const ViewOptions& options);
    void Run(DumpWindow& window);

    const GotoState& State() const { return Offsets; }
    GotoState& State() { return Offsets; }

private:
    QWidget* Frame;
    const ViewOptions& Options;
    GotoState Offsets;
};
