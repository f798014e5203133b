#include "print/PrintDialog.h"

#include "core/ControlIds.h"
#include "core/DumpApp.h"
#include "core/File.h"
#include "platform/MessageBox.h"
#include "print/PageGeometry.h"
#include "print/PrintRange.h"
#include "print/Printer.h"
#include "resources/DialogTables.h"
#include "view/DumpWindow.h"
#include "view/OffsetText.h"
#include "widgets/EditFilter.h"

#include <QAbstractButton>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>

namespace {

constexpr std::size_t FileNameChars = 40;
constexpr int FieldChars = 20; // of an offset field's text, at most

} // namespace

PrintDialog::PrintDialog(DumpWindow& window, PrintState& state)
    : Dialog(&window, PrintDialogTemplate()), Window(window), State(state) {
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
    if (!OpenAndSize(w.FileName, file, State.FileSize)) {
        // The window's repaint reports the file; the dialog has nothing to add.
        Window.viewport()->update();
        return false;
    }
    file.Close();
    if (State.FileSize != w.FileSize)
        Window.viewport()->update();
    SetItemText(ID_PRINTFILE, QFile::decodeName(ShortenPath(w.FileName, FileNameChars).c_str()));
    const OffsetRange remembered = RememberedRange(w, State.FileSize);
    State.From = remembered.From;
    State.To = remembered.To;
    Check(w.PrintRange, true);
    Item(w.PrintRange)->setFocus();
    for (int id : {ID_PRINTFROM, ID_PRINTTO})
        Item(id)->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ApplyRange(w.PrintRange);

    OpenedPrinter printer;
    if (!OpenPrinter(false, this, w.ViewFont.IsAnsi, printer))
        return false;
    SetItemText(ID_PRINTCHARSET, QString::fromStdString(printer.CharSetText));
    printer.Context.reset(); // measured; nothing stays open
    SetItemText(ID_PRINTER, QString::fromStdString(printer.Identity.Description));
    SetItemText(ID_PRINTRADIX, App->HexOffsets ? QStringLiteral("(hex)") : QStringLiteral("(dec)"));
    State.BytesPerPage =
        ComputePrintLayout(printer.Page, w.OffsetDigits, App->FillWindow).BytesPerPage;
    ShowPageCount();
    return true;
}

QString PrintDialog::Text(Long offset) const {
    return QString::fromStdString(OffsetEntryText(
        offset, App->HexOffsets, Window.State().OffsetDigits, App->HexDigits.Digits));
}

void PrintDialog::ApplyRange(int id) {
    const DumpState& w = Window.State();
    OffsetRange range{State.From, State.To};
    if (id == PR_WHOLEFILE)
        range = WholeFileRange(State.FileSize);
    else if (id == PR_VISIBLE)
        range = VisibleRange(w, Window.viewport()->height(), State.FileSize);
    State.From = range.From;
    State.To = range.To;
    Updating = true;
    SetItemText(ID_PRINTFROM, Text(State.From));
    ItemAs<QLineEdit>(ID_PRINTFROM)->setMaxLength(w.OffsetDigits);
    SetItemText(ID_PRINTTO, Text(LongMax(State.To, 0)));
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
        if (IsChecked(id)) {
            ApplyRange(id);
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

void PrintDialog::OffsetChanged(int id) {
    Updating = true;
    // Typing an offset chooses the offset range.
    Check(PR_RANGE, true);
    Check(PR_VISIBLE, false);
    Check(PR_WHOLEFILE, false);
    auto* field = ItemAs<QLineEdit>(id);
    const FilteredField kept =
        Filtered(field->text().left(FieldChars), field->cursorPosition(),
                 [](char16_t c) { return IsRadixDigit(c, App->HexOffsets); });
    ShowFiltered(field, kept);
    const std::string text(kept.Text.begin(), kept.Text.end()); // digits only: ASCII
    const Long value = ParseOffset(text, App->HexOffsets);
    (id == ID_PRINTFROM ? State.From : State.To) = value;
    ShowPageCount();
    Updating = false;
}

void PrintDialog::OffsetError(const QString& text) {
    MessageBeep(0);
    MessageBox(this, text, QStringLiteral("Hexlark: Error in Offset Value"), MB_ICONHAND);
}

bool PrintDialog::CanClose() {
    DumpState& w = Window.State();
    if (IsChecked(PR_WHOLEFILE) || IsChecked(PR_VISIBLE)) {
        w.PrintRange = IsChecked(PR_WHOLEFILE) ? PR_WHOLEFILE : PR_VISIBLE;
        return true;
    }
    const RangeCheck check = CheckRange(State.From, State.To, State.FileSize);
    if (check == RangeCheck::FromBeyond || check == RangeCheck::ToBeyond) {
        const Long named = check == RangeCheck::FromBeyond ? State.From : State.To;
        OffsetError(QStringLiteral("Offset ") + Text(named) +
                    QStringLiteral(" is beyond the end of the file."));
        return false;
    }
    if (check == RangeCheck::Reversed) {
        OffsetError(QStringLiteral("The 'From' offset is greater than the 'To' offset."));
        return false;
    }
    w.PrintRange = PR_RANGE;
    w.PrintFrom = State.From;
    w.PrintTo = State.To;
    return true;
}
