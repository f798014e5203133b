#pragma once
// The Preferences dialog: the start-up defaults kept in the profile. Save applies the
// interval, the capture range and the default font to the running program and writes
// every option key; the check boxes change only what the next start begins with.

#include "platform/Dialog.h"

#include <string>

class WindowTimer;

class PrefDialog : public Dialog {
    Q_OBJECT
public:
    // refresh is the frame's Auto-Refresh timer, restarted when the interval changes.
    PrefDialog(QWidget* parent, WindowTimer& refresh);

protected:
    void Notify(int id, Notification what) override;
    bool CanClose() override;

private:
    void SetupWindow();
    void FilterDigits(int id);
    // Reads a number field as Save does; false after its message.
    bool ReadNumber(int id, long minimum, const QString& message, std::string& text, long& value);

    WindowTimer& Refresh;
    bool InFilter = false;
};
