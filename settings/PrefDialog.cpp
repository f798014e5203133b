#include "settings/PrefDialog.h"

#include "core/CaptureLimits.h"
#include "core/ControlIds.h"
#include "core/DumpApp.h"
#include "platform/MessageBox.h"
#include "platform/WindowTimer.h"
#include "resources/DialogTables.h"
#include "settings/NumberField.h"
#include "settings/Settings.h"
#include "widgets/EditFilter.h"

#include <QLineEdit>

namespace {

constexpr long MaxFieldValue = 65535;

// Right-aligned in five places, as the fields are first filled; the filter then takes
// the blanks away.
QString Padded(unsigned value) {
    return QStringLiteral("%1").arg(value, 5);
}

} // namespace

PrefDialog::PrefDialog(QWidget* parent, WindowTimer& refresh)
    : Dialog(parent, PrefDialogTemplate()), Refresh(refresh) {
    SetupWindow();
}

void PrefDialog::SetupWindow() {
    InFilter = false;
    Check(ID_PREFLCHEX, App->LCHex);
    Check(ID_PREFHEXOFFSETS, App->HexOffsets);
    const int font = App->DefaultFont.MenuId == CM_SYSTEMFONT    ? ID_PREFSYSTEM
                     : App->DefaultFont.MenuId == CM_COURIERFONT ? ID_PREFCOURIER
                                                                 : ID_PREFTERMINAL;
    Check(font, true);
    Item(font)->setFocus();
    Check(ID_PREFSTAYTILED, App->StayTiled);
    Check(ID_PREFMULTISCROLL, App->Multi.MultiScroll);
    Check(ID_PREFAUTOREFRESH, App->AutoRefresh);
    Check(ID_PREFFILLWINDOW, App->FillWindow);
    for (int id : {ID_PREFINTERVAL, ID_PREFCAPTURE})
        ItemAs<QLineEdit>(id)->setMaxLength(NumberFieldChars);
    SetItemText(ID_PREFINTERVAL, Padded(App->Interval));
    SetItemText(ID_PREFCAPTURE, Padded(App->Capture));
}

void PrefDialog::Notify(int id, Notification what) {
    if ((id == ID_PREFINTERVAL || id == ID_PREFCAPTURE) && what == Notification::Changed) {
        if (!InFilter)
            FilterDigits(id);
        return;
    }
    Dialog::Notify(id, what);
}

void PrefDialog::FilterDigits(int id) {
    InFilter = true;
    auto* field = ItemAs<QLineEdit>(id);
    ShowFiltered(field, Filtered(field->text(), field->cursorPosition(),
                                 [](char16_t c) { return IsRadixDigit(c, false); }));
    InFilter = false;
}

bool PrefDialog::ReadNumber(int id, long minimum, const QString& message, std::string& text,
                            long& value) {
    text = ItemText(id).left(NumberFieldChars).toStdString();
    value = FieldValue(text);
    if (value >= minimum && value <= MaxFieldValue)
        return true;
    MessageBeep(0);
    MessageBox(this, message, QStringLiteral("Hexlark: Error in Preferences"), MB_ICONHAND);
    return false;
}

bool PrefDialog::CanClose() {
    StoredPreferences stored;
    long interval = 0;
    if (!ReadNumber(ID_PREFINTERVAL, MinInterval,
                    QStringLiteral("The Auto-Refresh interval must be in the range 50 to 65535 "
                                   "milliseconds."),
                    stored.Interval, interval))
        return false;
    App->Interval = static_cast<unsigned>(interval);
    if (App->AutoRefresh) {
        Refresh.Kill();
        Refresh.Set(App->Interval);
    }
    long capture = 0;
    if (!ReadNumber(ID_PREFCAPTURE, MinCapture,
                    QStringLiteral("The capture value must be in the range 1 to 65535 "
                                   "characters."),
                    stored.Capture, capture))
        return false;
    App->Capture = static_cast<unsigned>(capture);
    App->DefaultFont = FontChoiceFor(IsChecked(ID_PREFSYSTEM)    ? CM_SYSTEMFONT
                                     : IsChecked(ID_PREFCOURIER) ? CM_COURIERFONT
                                                                 : CM_TERMINALFONT);
    stored.Font = ProfileFontValue(App->DefaultFont);
    stored.HexOffsets = IsChecked(ID_PREFHEXOFFSETS);
    stored.LCHex = IsChecked(ID_PREFLCHEX);
    stored.StayTiled = IsChecked(ID_PREFSTAYTILED);
    stored.MultiScroll = IsChecked(ID_PREFMULTISCROLL);
    stored.AutoRefresh = IsChecked(ID_PREFAUTOREFRESH);
    stored.FillWindow = IsChecked(ID_PREFFILLWINDOW);
    if (!SavePreferences(ProfilePath(), stored)) {
        // The values are in force for this run; only keeping them failed.
        MessageBeep(0);
        MessageBox(this,
                   QStringLiteral("Cannot save the preferences in '%1'. They apply until "
                                  "Hexlark is closed.")
                       .arg(QString::fromStdString(ProfilePath())),
                   QStringLiteral("Hexlark: Error in Preferences"), MB_ICONEXCLAMATION);
    }
    return true;
}
