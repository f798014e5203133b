#pragma once
// Options > Preferences...: the dialog under its help context.

class QWidget;
class WindowTimer;

class PreferencesCommand {
public:
    PreferencesCommand(QWidget* frame, WindowTimer& refresh) : Frame(frame), Refresh(refresh) {}
    void Run();

private:
    QWidget* Frame;
    WindowTimer& Refresh;
};
