#include "settings/EncodingCommand.h"

#include "core/HelpContexts.h"
#include "platform/Help.h"
#include "settings/EncodingDialog.h"
#include "settings/KeptOptions.h"
#include "settings/Settings.h"
#include "view/DumpWindow.h"
#include "view/ViewOptions.h"

void EncodingCommand::Run(DumpWindow& window) {
    const HelpScope help(HC_ENCODING);
    const TextDecoder* decoder = window.Decoder();
    EncodingDialog dialog(Frame, decoder ? decoder->Name() : std::string());
    if (dialog.exec() == QDialog::Accepted)
        Apply(window, dialog.Chosen());
}

void EncodingCommand::Apply(DumpWindow& window, const std::string& name) {
    // The offered names all open; iconv is the judge of any other.
    if (!window.SetEncoding(name))
        return;
    Options.TextEncoding = name;
    // Like the recent files, a profile that cannot be written keeps the old value quietly.
    SaveText(ProfilePath(), OptionKeeping(&OptionValues::TextEncoding)->Key, name);
}
