/*
 * Fills the controls from the running options, keeps the number fields to digits while the user
 * types, and on Save checks the controls and collects them into Chosen. Each pass walks the same
 * option table, so a number, font or flag is reached through its row there. CanClose reads the
 * numbers first and gathers fonts and flags once they have all passed.
 */
#include "settings/PrefDialog.h"

#include "platform/MessageBox.h"
#include "settings/KeptOptions.h"
#include "settings/NumberField.h"
#include "settings/PrefDialogTable.h"
#include "view/ViewOptions.h"
#include "widgets/EditFilter.h"

#include <QLineEdit>

namespace {

// A field has room for seven characters, so 9999999 can be typed and has to be refused by this
// bound.
constexpr long MaxFieldValue = 65535;

// Right-aligned in five places, as the fields are first filled; the filter then takes
// the blanks away.
QString Padded(unsigned value) {
    return QStringLiteral("%1").arg(value, 5);
}

bool IsNumberField(int id) {
    for (const KeptOption& option : KeptOptions())
        if (const auto* number = std::get_if<KeptNumber>(&option.Kind);
            number && number->Control == id)
            return true;
    return false;
}

} // namespace

PrefDialog::PrefDialog(QWidget* parent, const ViewOptions& options)
    : Dialog(parent, PrefDialogTemplate()) {
    SetupWindow(options);
}

void PrefDialog::SetupWindow(const OptionValues& options) {
    InFilter = false;
    for (const KeptOption& option : KeptOptions()) {
        if (const auto* font = std::get_if<KeptFont>(&option.Kind)) {
            for (const KeptFont::Choice& choice : font->Choices) {
                if ((options.*font->Member).MenuId != choice.Command)
                    continue;
                Check(choice.Control, true);
                Item(choice.Control)->setFocus();
            }
        } else if (const auto* number = std::get_if<KeptNumber>(&option.Kind)) {
            ItemAs<QLineEdit>(number->Control)->setMaxLength(NumberFieldChars);
            SetItemText(number->Control, Padded(options.*number->Member));
        } else if (const auto* flag = std::get_if<KeptFlag>(&option.Kind); flag && flag->Control) {
            Check(flag->Control, flag->Member.Get(options));
        }
    }
}

void PrefDialog::Notify(int id, Notification what) {
    if (IsNumberField(id) && what == Notification::Changed) {
        if (!InFilter)
            FilterDigits(id);
        return;
    }
    Dialog::Notify(id, what);
}

void PrefDialog::FilterDigits(int id) {
    // Putting the filtered text back can report Changed again. While this is set, Notify drops
    // that report instead of starting the filter inside itself.
    InFilter = true;
    auto* field = ItemAs<QLineEdit>(id);
    // The caret travels with the text: "2x50" with the caret at 2 becomes "250" with the caret at
    // 1.
    ShowFiltered(field, Filtered(field->text(), field->cursorPosition(),
                                 [](char16_t c) { return IsRadixDigit(c, false); }));
    InFilter = false;
}

bool PrefDialog::ReadNumber(std::string_view key, const KeptNumber& number) {
    std::string text = ItemText(number.Control).left(NumberFieldChars).toStdString();
    const long value = FieldValue(text);
    // Empty text reads as 0, so a minimum of 1 or more refuses an empty field too.
    if (value < number.Minimum || value > MaxFieldValue) {
        ShowError(this, QString::fromUtf8(number.OutOfRange),
                  QStringLiteral("Hexlark: Error in Preferences"));
        return false;
    }
    Chosen.Options.*number.Member = static_cast<unsigned>(value);
    // The map holds a view of the key, so the key's characters must outlive Chosen. Saving looks
    // numbers up here with at(), which throws for one that was not entered.
    Chosen.Typed[key] = std::move(text);
    emit NumberChecked(&number, static_cast<unsigned>(value));
    return true;
}

bool PrefDialog::CanClose() {
    // Stops at the first number out of range. With 700 and then 0, the interval has already been
    // announced when the capture keeps the dialog open.
    for (const KeptOption& option : KeptOptions())
        if (const auto* number = std::get_if<KeptNumber>(&option.Kind);
            number && !ReadNumber(option.Key, *number))
            return false;
    for (const KeptOption& option : KeptOptions()) {
        if (const auto* font = std::get_if<KeptFont>(&option.Kind)) {
            // The last choice is the one left when neither of the others is checked.
            int command = std::end(font->Choices)[-1].Command;
            for (const KeptFont::Choice& choice : font->Choices)
                if (IsChecked(choice.Control)) {
                    command = choice.Command;
                    break;
                }
            Chosen.Options.*font->Member = FontChoiceFor(command);
        } else if (const auto* flag = std::get_if<KeptFlag>(&option.Kind); flag && flag->Control) {
            flag->Member.Set(Chosen.Options, IsChecked(flag->Control));
        }
    }
    return true;
}
