#pragma once
// The Preferences dialog: the start-up defaults kept in the profile. It checks the numbers
// in order; after Save, Choice() holds every option as the profile will keep it. The check
// boxes change only what the next start begins with.

#include "platform/Dialog.h"
#include "settings/Settings.h"

class ViewOptions;
struct KeptNumber;

class PrefDialog : public Dialog {
    Q_OBJECT
public:
    // The fields start from the running program's options.
    PrefDialog(QWidget* parent, const ViewOptions& options);

    const StoredPreferences& Choice() const { return Chosen; }

signals:
    // The number passed its check on Save; it is in force for the run even when a later
    // one then fails.
    void NumberChecked(const KeptNumber* number, unsigned value);

protected:
    void Notify(int id, Notification what) override;
    bool CanClose() override;

private:
    void SetupWindow(const OptionValues& options);
    void FilterDigits(int id);
    // Reads a number field as Save does into Chosen; false after its message.
    bool ReadNumber(std::string_view key, const KeptNumber& number);

    StoredPreferences Chosen;
    bool InFilter = false;
};
