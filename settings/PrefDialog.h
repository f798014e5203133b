#pragma once
// The Preferences dialog: the start-up defaults kept in the profile. It checks the two
// numbers in order; after Save, Choice() holds the numbers, the default font and every
// option key as the profile will keep them. The check boxes change only what the next
// start begins with.

#include "core/FontChoice.h"
#include "platform/Dialog.h"
#include "settings/Settings.h"

class ViewOptions;

struct PreferencesChoice {
    unsigned Interval = 0;
    unsigned Capture = 0;
    FontChoice DefaultFont;
    StoredPreferences Stored; // the keys as they are written, numbers as typed
};

class PrefDialog : public Dialog {
    Q_OBJECT
public:
    // The fields start from the running program's options.
    PrefDialog(QWidget* parent, const ViewOptions& options);

    const PreferencesChoice& Choice() const { return Chosen; }

signals:
    // The interval passed its check on Save; it is in force for the run even when the
    // capture value then fails.
    void IntervalChecked(unsigned interval);

protected:
    void Notify(int id, Notification what) override;
    bool CanClose() override;

private:
    void SetupWindow(const ViewOptions& options);
    void FilterDigits(int id);
    // Reads a number field as Save does; false after its message.
    bool ReadNumber(int id, long minimum, const QString& message, std::string& text, long& value);

    PreferencesChoice Chosen;
    bool InFilter = false;
};
