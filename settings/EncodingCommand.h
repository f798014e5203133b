#pragma once
// Options > Text Encoding...: the dialog under its help context; the encoding chosen is
// the active window's, and new windows start with it, this run and the next.

#include <string>

class DumpWindow;
class QWidget;
class ViewOptions;

class EncodingCommand {
public:
    EncodingCommand(QWidget* frame, ViewOptions& options) : Frame(frame), Options(options) {}

    void Run(DumpWindow& window);
    // Applies a choice as OK in the dialog does.
    void Apply(DumpWindow& window, const std::string& name);

private:
    QWidget* Frame;
    ViewOptions& Options;
};
