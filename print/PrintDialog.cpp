/*
 * Lets the user choose what to print and shows how many pages it will take. The constructor does
 * the whole setup: it measures the file, restores the remembered choice and measures the printer;
 * if that fails, Execute returns ID_CANCEL without showing the dialog. While it is open, the radio
 * buttons and the offset fields both write State.From and State.To, and the page count is worked
 * out from these. CanClose checks the range and records the choice in Memory for the next Print.
 */
#include "print/PrintDialog.h"

#include "core/File.h"
#include "platform/MessageBox.h"
#include "platform/ScreenFonts.h"
#include "print/PageGeometry.h"
#include "print/PrintDialogTable.h"
#include "print/PrintRange.h"
#include "print/Printer.h"
#include "print/PrinterDescription.h"
#include "view/DumpWindow.h"
#include "view/OffsetText.h"
#include "view/ViewOptions.h"
#include "widgets/EditFilter.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <algorithm>

namespace {

constexpr std::size_t FileNameChars = 40;
constexpr int FieldChars = 20; // of an offset field's text, at most

int ButtonOf(PrintScope scope) {
    switch (scope) {
    case PrintScope::WholeFile: return PR_WHOLEFILE;
    case PrintScope::Range: return PR_RANGE;
    case PrintScope::Visible: break;
    }
    return PR_VISIBLE;
}

// The reverse of ButtonOf; an id that is neither of the two named counts as Visible.
PrintScope ScopeOf(int button) {
    return button == PR_WHOLEFILE ? PrintScope::WholeFile
           : button == PR_RANGE   ? PrintScope::Range
                                  : PrintScope::Visible;
}

} // namespace

// Memory is a copy of what the window remembers, so a cancelled dialog leaves the window's own
// unchanged. OemWarned is the caller's flag and outlives the dialog.
PrintDialog::PrintDialog(DumpWindow& window, const ViewOptions& options, bool& oemWarned)
    : Dialog(&window, PrintDialogTemplate()), Window(window), Options(options),
      OemWarned(oemWarned), Memory(window.Printed()) {
    Ready = SetupWindow();
}

int PrintDialog::Execute() {
    if (!Ready)
        return ID_CANCEL;
    return exec() == QDialog::Accepted ? ID_OK : ID_CANCEL;
}

bool PrintDialog::SetupWindow() {
    Updating = false;
    const DumpState& w = Window.State();
    ReadOnlyFile file;
    // The file is opened only to learn its present size, which may differ from the size the window
    // last saw. All range checks use this new size.
    if (!OpenAndSize(w.FileName, file, State.FileSize)) {
        // The window's repaint reports the file; the dialog has nothing to add.
        Window.viewport()->update();
        return false;
    }
    file.Close();
    if (State.FileSize != w.FileSize)
        Window.viewport()->update();
    SetItemText(ID_PRINTFILE,
                QString::fromStdString(EscapeControls(ShortenPath(w.FileName, FileNameChars))));
    // State.From and State.To must be set before ApplyRange below, which keeps them as they are
    // for the Range scope.
    const OffsetRange remembered = RememberedRange(Memory, State.FileSize);
    State.From = remembered.From;
    State.To = remembered.To;
    Check(ButtonOf(Memory.PrintRange), true);
    Item(ButtonOf(Memory.PrintRange))->setFocus();
    for (int id : {ID_PRINTFROM, ID_PRINTTO})
        Item(id)->setFont(FixedPitchFont());
    ApplyRange(Memory.PrintRange);

    OpenedPrinter printer;
    if (!OpenPrinter(false, this, w.ViewFont.IsAnsi, OemWarned, printer))
        return false;
    SetItemText(ID_PRINTCHARSET, QString::fromStdString(printer.CharSetText));
    printer.Context.reset(); // measured; nothing stays open
    SetItemText(ID_PRINTER, QString::fromStdString(PrinterDescription(printer.Identity)));
    SetItemText(ID_PRINTRADIX, Options.HexOffsets ? QStringLiteral("(hex)") : QStringLiteral("(dec)"));
    // ShowPageCount needs this value, so it comes last, after the printer has been measured.
    State.BytesPerPage =
        ComputePrintLayout(printer.Page, w.OffsetDigits, Options.FillWindow).BytesPerPage;
    ShowPageCount();
    return true;
}

QString PrintDialog::Text(Long offset) const {
    return QString::fromStdString(OffsetEntryText(
        offset, Options.HexOffsets, Window.State().OffsetDigits, Options.HexDigits.Digits));
}

// Sets the range for a scope and writes it to both fields. Range keeps the present offsets, so
// choosing it after the whole file starts from the whole file's numbers.
void PrintDialog::ApplyRange(PrintScope scope) {
    const DumpState& w = Window.State();
    OffsetRange range{State.From, State.To};
    if (scope == PrintScope::WholeFile)
        range = WholeFileRange(State.FileSize);
    else if (scope == PrintScope::Visible)
        range = VisibleRange(w, Window.viewport()->height(), State.FileSize);
    State.From = range.From;
    State.To = range.To;
    // Without the flag, Notify would take these writes for typing, and OffsetChanged would switch
    // the choice to the offset range.
    Updating = true;
    SetItemText(ID_PRINTFROM, Text(State.From));
    ItemAs<QLineEdit>(ID_PRINTFROM)->setMaxLength(w.OffsetDigits);
    // An empty range has To below From. A To of -1 is shown as 0, but State.To keeps the -1, by
    // which CanClose recognises that there is nothing to print.
    SetItemText(ID_PRINTTO, Text(std::max<Long>(State.To, 0)));
    ItemAs<QLineEdit>(ID_PRINTTO)->setMaxLength(w.OffsetDigits);
    Updating = false;
}

void PrintDialog::ShowPageCount() {
    State.PageCount = PageCount(State.From, State.To, State.BytesPerPage);
    SetItemText(ID_PRINTPAGES, QString::fromStdString(PagesText(State.PageCount)));
}

void PrintDialog::Notify(int id, Notification what) {
    switch (id) {
    case PR_VISIBLE:
    case PR_WHOLEFILE:
    case PR_RANGE:
        // A button that has just lost its mark must not apply its scope over that of the newly
        // chosen one.
        if (IsChecked(id)) {
            ApplyRange(ScopeOf(id));
            ShowPageCount();
        }
        return;
    case ID_PRINTFROM:
    case ID_PRINTTO:
        if (what == Notification::Changed && !Updating)
            OffsetChanged(id);
        return;
    default: Dialog::Notify(id, what);
    }
}

// Takes over an edit of one offset field; the other bound stays. From may exceed To while the user
// types, as the order is checked only in CanClose.
void PrintDialog::OffsetChanged(int id) {
    Updating = true;
    // Typing an offset chooses the offset range.
    Check(PR_RANGE, true);
    Check(PR_VISIBLE, false);
    Check(PR_WHOLEFILE, false);
    auto* field = ItemAs<QLineEdit>(id);
    // The text is cut to 20 characters first, then stripped of what is not a digit in the current
    // radix: "1g2" becomes "12" in hex. Updating is still set, so writing the kept text back does
    // not come here again.
    const FilteredField kept =
        Filtered(field->text().left(FieldChars), field->cursorPosition(),
                 [this](char16_t c) { return IsRadixDigit(c, Options.HexOffsets); });
    ShowFiltered(field, kept);
    const std::string text(kept.Text.begin(), kept.Text.end()); // digits only: ASCII
    const Long value = ParseOffset(text, Options.HexOffsets);
    (id == ID_PRINTFROM ? State.From : State.To) = value;
    ShowPageCount();
    Updating = false;
}

void PrintDialog::OffsetError(const QString& text) {
    ShowError(this, text, QStringLiteral("Hexlark: Error in Offset Value"));
}

// Returns false, after a message, when the range cannot be printed, which keeps the dialog open.
// Memory changes only when the range is accepted.
bool PrintDialog::CanClose() {
    if (IsChecked(PR_WHOLEFILE) || IsChecked(PR_VISIBLE)) {
        if (State.To < State.From) {
            // A printout without a byte would be a page without a line: nothing is sent.
            ShowInfo(this,
                     State.FileSize == 0
                         ? QStringLiteral("The file is empty: there is nothing to print.")
                         : QStringLiteral("No whole line is visible: there is nothing to print."),
                     QStringLiteral("Hexlark: Print"));
            return false;
        }
        // Only the scope is replaced, so the offsets of an earlier range are still remembered.
        Memory.PrintRange = IsChecked(PR_WHOLEFILE) ? PrintScope::WholeFile : PrintScope::Visible;
        return true;
    }
    const RangeCheck check = CheckRange(State.From, State.To, State.FileSize);
    if (check == RangeCheck::FromBeyond || check == RangeCheck::ToBeyond) {
        // The message names the offset that failed, in the radix of the fields.
        const Long named = check == RangeCheck::FromBeyond ? State.From : State.To;
        OffsetError(QStringLiteral("Offset ") + Text(named) +
                    QStringLiteral(" is beyond the end of the file."));
        return false;
    }
    if (check == RangeCheck::Reversed) {
        OffsetError(QStringLiteral("The 'From' offset is greater than the 'To' offset."));
        return false;
    }
    Memory = {PrintScope::Range, State.From, State.To};
    return true;
}
