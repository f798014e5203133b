#include "settings/PreferencesCommand.h"

#include "core/HelpContexts.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/WindowTimer.h"
#include "settings/PrefDialog.h"
#include "settings/Settings.h"
#include "view/ViewOptions.h"

void PreferencesCommand::Run() {
    const HelpScope help(HC_PREFERENCES);
    MakeDialog()->exec();
}

std::unique_ptr<PrefDialog> PreferencesCommand::MakeDialog() {
    auto dialog = std::make_unique<PrefDialog>(Frame, Options);
    QObject::connect(dialog.get(), &PrefDialog::IntervalChecked, Frame,
                     [this](unsigned interval) { ApplyInterval(interval); });
    PrefDialog* d = dialog.get();
    QObject::connect(d, &QDialog::accepted, Frame, [this, d] { Apply(d->Choice()); });
    return dialog;
}

void PreferencesCommand::ApplyInterval(unsigned interval) {
    Options.Interval = interval;
    if (Options.AutoRefresh) {
        Refresh.Kill();
        Refresh.Set(Options.Interval);
    }
}

void PreferencesCommand::Apply(const PreferencesChoice& choice) {
    Options.Capture = choice.Capture;
    Options.DefaultFont = choice.DefaultFont;
    if (SavePreferences(ProfilePath(), choice.Stored))
        return;
    // The values are in force for this run; only keeping them failed.
    ShowWarning(Frame,
                QStringLiteral("Cannot save the preferences in '%1'. They apply until Hexlark is "
                               "closed.")
                    .arg(QString::fromStdString(ProfilePath())),
                QStringLiteral("Hexlark: Error in Preferences"));
}
