#include "settings/PreferencesCommand.h"

#include "core/DumpApp.h"
#include "core/HelpContexts.h"
#include "settings/PrefDialog.h"

void PreferencesCommand::Run() {
    App->HelpContext = HC_PREFERENCES;
    PrefDialog dialog(Frame, Refresh);
    dialog.exec();
    App->HelpContext = HC_NONE;
}
