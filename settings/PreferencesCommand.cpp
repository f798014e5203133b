/*
 * Runs the dialog and applies its results in two steps: each number when it passes its check, then
 * the font and the profile once the dialog is accepted. The connections capture this object, so it
 * must outlive the dialogs it makes.
 */
#include "settings/PreferencesCommand.h"

#include "core/HelpContexts.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/WindowTimer.h"
#include "settings/KeptOptions.h"
#include "settings/PrefDialog.h"
#include "settings/Settings.h"
#include "view/ViewOptions.h"

void PreferencesCommand::Run() {
    const HelpScope help(HC_PREFERENCES);
    // The temporary pointer lasts to the end of the statement, so the dialog lives through exec
    // and is gone before the help context ends.
    MakeDialog()->exec();
}

std::unique_ptr<PrefDialog> PreferencesCommand::MakeDialog() {
    auto dialog = std::make_unique<PrefDialog>(Frame, Options);
    QObject::connect(
        dialog.get(), &PrefDialog::NumberChecked, Frame,
        [this](const KeptNumber* number, unsigned value) { ApplyNumber(*number, value); });
    PrefDialog* d = dialog.get();
    QObject::connect(d, &QDialog::accepted, Frame, [this, d] { Apply(d->Choice()); });
    return dialog;
}

void PreferencesCommand::ApplyNumber(const KeptNumber& number, unsigned value) {
    Options.*number.Member = value;
    // With Auto-Refresh off the new interval is just stored and no timer is started.
    if (number.Member == &OptionValues::Interval && Options.AutoRefresh) {
        Refresh.Kill();
        Refresh.Set(Options.Interval);
    }
}

void PreferencesCommand::Apply(const StoredPreferences& choice) {
    // The chosen flags go to the profile alone and leave the running options as they are.
    Options.DefaultFont = choice.Options.DefaultFont;
    if (SavePreferences(ProfilePath(), choice))
        return;
    // The values are in force for this run; only keeping them failed.
    ShowWarning(Frame,
                QStringLiteral("Cannot save the preferences in '%1'. They apply until Hexlark is "
                               "closed.")
                    .arg(QString::fromStdString(ProfilePath())),
                QStringLiteral("Hexlark: Error in Preferences"));
}
