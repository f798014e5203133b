/*
 * Asks for a file offset and closes on OK only with one inside the file. SetupWindow fills the
 * list from the history once; after that a change of the field goes through Notify to
 * OffsetChanged, which filters it, and OK goes through CanClose, which sets Chosen. Updating is
 * set while the code itself alters the field, so that those changes do not come back into the
 * filter.
 */
#include "search/GotoDialog.h"

#include "platform/MessageBox.h"
#include "platform/ScreenFonts.h"
#include "search/GotoDialogTable.h"
#include "search/History.h"
#include "view/OffsetText.h"
#include "view/ViewOptions.h"
#include "widgets/EditFilter.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

void ShowBeyondEnd(QWidget* owner, const QString& offset, const QString& file) {
    const QString end = file.isEmpty() ? QStringLiteral("the file.")
                                       : QStringLiteral("the file '") + file + QStringLiteral("'.");
    ShowError(owner,
              QStringLiteral("Offset ") + offset + QStringLiteral(" is beyond the end of ") + end,
              QStringLiteral("Hexlark: Error in Offset Value"));
}

// The history and options are held by reference and must outlive the dialog. Digits is at least 1,
// since a limit of 0 would drop every digit typed.
GotoDialog::GotoDialog(QWidget* parent, Long fileSize, int digits, const GotoState& history,
                       const ViewOptions& options, const ScreenFonts& fonts)
    : Dialog(parent, GotoDialogTemplate()), FileSize(fileSize), Digits(std::max(digits, 1)),
      History(history), Options(options) {
    SetupWindow(fonts);
}

void GotoDialog::SetupWindow(const ScreenFonts& fonts) {
    Updating = true;
    SetItemText(ID_OFFSETLABEL, Options.HexOffsets ? QStringLiteral("File Offset (Hex)")
                                                   : QStringLiteral("File Offset (Decimal)"));
    QComboBox* combo = Combo();
    combo->setCompleter(nullptr);
    combo->setFont(fonts.Get(FontHandle::System).Font);
    for (int k = History.GotoLast; k >= 0; --k)
        combo->addItem(QString::fromStdString(
            OffsetEntryText(History.GotoHistory[static_cast<std::size_t>(k)], Options.HexOffsets,
                            Digits, Options.HexDigits.Digits)));
    // The list runs newest first, so entry k is in row GotoLast - k: with GotoLast 1 and
    // GotoCurrent 0 it is row 1.
    if (History.GotoLast >= 0)
        combo->setCurrentIndex(History.GotoLast - History.GotoCurrent);
    else
        combo->setEditText(QString());
    combo->lineEdit()->selectAll();
    combo->setFocus();
    Updating = false;
}

void GotoDialog::Notify(int id, Notification what) {
    if (id == ID_OFFSET && what == Notification::Changed && !Updating)
        OffsetChanged();
    else
        Dialog::Notify(id, what);
}

// Digits of the radix only, and no more of them than the offset column has. An entry
// chosen from the list may be longer (decimal entries show in full); only what the user
// types is held to the limit.
void GotoDialog::OffsetChanged() {
    QLineEdit* edit = Combo()->lineEdit();
    FilteredField kept = Filtered(edit->text(), edit->cursorPosition(), [this](char16_t c) {
        return IsRadixDigit(c, Options.HexOffsets);
    });
    const bool typed = edit->isModified();
    const int excess = static_cast<int>(kept.Text.size()) - Digits;
    // With two digits allowed, a 5 typed between the digits of 99 gives 959 with the caret at 2;
    // excess is 1, so the character at 1 goes and 99 is back with the caret at 1.
    if (typed && excess > 0) {
        // What does not fit is dropped from just before the caret, where it was put.
        const int start = std::max(kept.Caret - excess, 0);
        kept.Text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(excess));
        kept.Caret = start;
        kept.Changed = true;
    }
    if (!kept.Changed)
        return;
    Updating = true;
    ShowFiltered(edit, kept);
    // Setting the text of a QLineEdit clears its modified flag, so the value read before is put
    // back.
    edit->setModified(typed);
    Updating = false;
}

bool GotoDialog::CanClose() {
    const QString typed = ItemText(ID_OFFSET);
    if (typed.isEmpty()) {
        Beep();
        return false;
    }
    const std::uint64_t value = OffsetValue(typed.toStdString(), Options.HexOffsets);
    // Compared unsigned, so a huge value cannot pass as a negative one. An offset equal to the
    // size is refused too, and in an empty file even 0 is.
    if (value >= static_cast<std::uint64_t>(std::max<Long>(FileSize, 0))) {
        ShowBeyondEnd(this, typed);
        return false;
    }
    Chosen = static_cast<Long>(value);
    Combo()->hidePopup();
    return true;
}
