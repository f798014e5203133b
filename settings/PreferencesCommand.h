#pragma once
// Options > Preferences...: the dialog under its help context, and what Save applies:
// each number as it passes its check (a new interval restarting Auto-Refresh) and the
// font of new windows at once, and every option key into the profile.

#include <memory>

class PrefDialog;
class QWidget;
class ViewOptions;
class WindowTimer;
struct KeptNumber;
struct StoredPreferences;

class PreferencesCommand {
public:
    PreferencesCommand(QWidget* frame, ViewOptions& options, WindowTimer& refresh)
        : Frame(frame), Options(options), Refresh(refresh) {}

    void Run();
    // The dialog Run shows, wired to apply what it checks and saves; for a caller that
    // shows it itself. It is a child of the frame.
    std::unique_ptr<PrefDialog> MakeDialog();

private:
    void ApplyNumber(const KeptNumber& number, unsigned value);
    void Apply(const StoredPreferences& choice);

    QWidget* Frame;
    ViewOptions& Options;
    WindowTimer& Refresh;
};
