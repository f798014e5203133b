#pragma once
// Edit's copy commands: the marked bytes, read from the file as it is now, put on the
// clipboard as text, with a message when the mark is too large or the file has shrunk
// under it.

#include "edit/CopyText.h"

class DumpWindow;
class QWidget;
class ViewOptions;

class CopyCommand {
public:
    // frame owns the message boxes.
    CopyCommand(QWidget* frame, const ViewOptions& options) : Frame(frame), Options(options) {}

    void Run(DumpWindow& window, CopyFormat format);

private:
    QWidget* Frame;
    const ViewOptions& Options;
};
