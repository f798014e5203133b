#include "settings/PrefDialog.h"

#include "core/CaptureLimits.h"
#include "platform/MessageBox.h"
#include "settings/NumberField.h"
#include "settings/PrefDialogTable.h"
#include "settings/Settings.h"
#include "view/ViewOptions.h"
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

PrefDialog::PrefDialog(QWidget* parent, const ViewOptions& options)
    : Dialog(parent, PrefDialogTemplate()) {
    SetupWindow(options);
}

void PrefDialog::SetupWindow(const ViewOptions& options) {
    InFilter = false;
    Check(ID_PREFLCHEX, options.LCHex);
    Check(ID_PREFHEXOFFSETS, options.HexOffsets);
    const int font = options.DefaultFont.MenuId == CM_SYSTEMFONT    ? ID_PREFSYSTEM
                     : options.DefaultFont.MenuId == CM_COURIERFONT ? ID_PREFCOURIER
                                                                    : ID_PREFTERMINAL;
    Check(font, true);
    Item(font)->setFocus();
    Check(ID_PREFSTAYTILED, options.StayTiled);
    Check(ID_PREFMULTISCROLL, options.Multi.MultiScroll);
    Check(ID_PREFAUTOREFRESH, options.AutoRefresh);
    Check(ID_PREFFILLWINDOW, options.FillWindow);
    Check(ID_PREFHIGHLIGHT, options.HighlightChanges);
    Check(ID_PREFFOLLOWEND, options.FollowEnd);
    for (int id : {ID_PREFINTERVAL, ID_PREFCAPTURE})
        ItemAs<QLineEdit>(id)->setMaxLength(NumberFieldChars);
    SetItemText(ID_PREFINTERVAL, Padded(options.Interval));
    SetItemText(ID_PREFCAPTURE, Padded(options.Capture));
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
    ShowError(this, message, QStringLiteral("Hexlark: Error in Preferences"));
    return false;
}

bool PrefDialog::CanClose() {
    StoredPreferences& stored = Chosen.Stored;
    long interval = 0;
    if (!ReadNumber(ID_PREFINTERVAL, MinInterval,
                    QStringLiteral("The Auto-Refresh interval must be in the range 50 to 65535 "
                                   "milliseconds."),
                    stored.Interval, interval))
        return false;
    Chosen.Interval = static_cast<unsigned>(interval);
    emit IntervalChecked(Chosen.Interval);
    long capture = 0;
    if (!ReadNumber(ID_PREFCAPTURE, MinCapture,
                    QStringLiteral("The capture value must be in the range 1 to 65535 "
                                   "characters."),
                    stored.Capture, capture))
        return false;
    Chosen.Capture = static_cast<unsigned>(capture);
    Chosen.DefaultFont = FontChoiceFor(IsChecked(ID_PREFSYSTEM)    ? CM_SYSTEMFONT
                                       : IsChecked(ID_PREFCOURIER) ? CM_COURIERFONT
                                                                   : CM_TERMINALFONT);
    stored.Font = ProfileFontValue(Chosen.DefaultFont);
    stored.HexOffsets = IsChecked(ID_PREFHEXOFFSETS);
    stored.LCHex = IsChecked(ID_PREFLCHEX);
    stored.StayTiled = IsChecked(ID_PREFSTAYTILED);
    stored.MultiScroll = IsChecked(ID_PREFMULTISCROLL);
    stored.AutoRefresh = IsChecked(ID_PREFAUTOREFRESH);
    stored.FillWindow = IsChecked(ID_PREFFILLWINDOW);
    stored.HighlightChanges = IsChecked(ID_PREFHIGHLIGHT);
    stored.FollowEnd = IsChecked(ID_PREFFOLLOWEND);
    return true;
}
