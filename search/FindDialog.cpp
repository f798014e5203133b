/*
 * Shows one byte pattern in two editable forms, of which the Hex field decides what is searched
 * for. An edit in either field reaches Notify, which hands it to that field's handler; the handler
 * drops characters that do not belong, converts the rest by way of bytes and writes the other
 * field. Updating is set during such writes, so that they do not come back as edits and start the
 * handlers again. The remembered state is read and not written here: CanClose puts the result into
 * Chosen, for the caller to fetch.
 */
#include "search/FindDialog.h"

#include "encoding/TextDecoder.h"
#include "platform/CharSet.h"
#include "platform/MessageBox.h"
#include "platform/ScreenFonts.h"
#include "search/FindDialogTable.h"
#include "search/FindPattern.h"
#include "search/PatternScan.h"
#include "view/ViewOptions.h"
#include "widgets/EditFilter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <utility>

namespace {

constexpr int TextLimit = MaxPatternLength;
constexpr int HexLimit = 2 * MaxPatternLength;

QString Qt16(const std::u16string& s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

std::vector<std::uint8_t> BytesOfHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    PatternFromHex(hex, bytes);
    return bytes;
}

// The Search From buttons, by the start each stands for.
constexpr std::array<std::pair<SearchFrom, int>, 4> FromButtons = {{
    {SearchFrom::Beginning, FF_BEGINNING},
    {SearchFrom::CurrentForward, FF_CURRENTFORWARD},
    {SearchFrom::End, FF_END},
    {SearchFrom::CurrentBackward, FF_CURRENTBACKWARD},
}};

} // namespace

// state, options and decoder are kept by reference or pointer, not copied, so they must outlive
// the dialog; fonts is needed during setup alone.
FindDialog::FindDialog(QWidget* parent, bool isAnsi, const FindState& state,
                       const ViewOptions& options, const ScreenFonts& fonts,
                       const TextDecoder* decoder)
    : Dialog(parent, FindDialogTemplate()), Chars(CharSetFor(isAnsi)), Decoder(decoder), Start(state),
      Options(options) {
    SetupWindow(fonts);
}

void FindDialog::SetupWindow(const ScreenFonts& fonts) {
    Updating = true;
    // Typed characters look as they do in the dump's character column.
    const QFont font =
        fonts.Get(Chars.Kind == CharSetKind::Ansi ? FontHandle::System : FontHandle::Terminal).Font;
    for (int id : {ID_FINDTEXT, ID_FINDHEX}) {
        Combo(id)->setFont(font);
        // What the user types stays as typed: no completion from the history.
        Combo(id)->setCompleter(nullptr);
    }
    // Counts UTF-16 units, not bytes. Where a decoder's characters take several bytes,
    // EncodedTextChanged does the cutting.
    Combo(ID_FINDTEXT)->lineEdit()->setMaxLength(TextLimit);
    Combo(ID_FINDHEX)->lineEdit()->setMaxLength(HexLimit);
    ItemAs<QLabel>(ID_TEXTLABEL)->setBuddy(Combo(ID_FINDTEXT));
    ItemAs<QLabel>(ID_HEXLABEL)->setBuddy(Combo(ID_FINDHEX));
    // Newest first.
    for (int k = Start.FindLast; k >= 0; --k) {
        const std::string& entry = Start.FindHistory[static_cast<std::size_t>(k)];
        Combo(ID_FINDHEX)->addItem(QString::fromLatin1(entry));
        Combo(ID_FINDTEXT)->addItem(Qt16(TextOf(BytesOfHex(entry))));
    }
    // Rows run opposite to history indexes: with FindLast 15 and FindCurrent 4 the current entry
    // is on row 11.
    if (Start.FindLast >= 0)
        for (int id : {ID_FINDTEXT, ID_FINDHEX})
            Combo(id)->setCurrentIndex(Start.FindLast - Start.FindCurrent);
    else
        for (int id : {ID_FINDTEXT, ID_FINDHEX})
            Combo(id)->setEditText(QString());
    for (const auto& [from, button] : FromButtons)
        if (from == Start.FindFrom)
            Check(button, true);
    Check(ID_MATCHCASE, Start.FindMatchCase);
    // Selected, so that the first key typed replaces the remembered pattern; this has to follow
    // the filling above, which sets new text.
    Combo(ID_FINDTEXT)->lineEdit()->selectAll();
    Combo(ID_FINDTEXT)->setFocus();
    Updating = false;
}

void FindDialog::ForEveryMatch() {
    setWindowTitle(QStringLiteral("Find All"));
    for (const auto& [from, button] : FromButtons)
        EnableItem(button, false);
}

void FindDialog::Write(int id, const std::u16string& text) {
    // The old value is put back instead of false, because the handlers call this with the flag
    // already set and need it to stay set until they are done.
    const bool was = Updating;
    Updating = true;
    SetItemText(id, Qt16(text));
    Updating = was;
}

void FindDialog::Notify(int id, Notification what) {
    if (Updating || (id != ID_FINDTEXT && id != ID_FINDHEX)) {
        Dialog::Notify(id, what);
        return;
    }
    if (what == Notification::SelChange)
        EntryChosen(id);
    else if (what == Notification::Changed)
        id == ID_FINDTEXT ? TextChanged() : HexChanged();
}

std::u16string FindDialog::TextOf(const std::vector<std::uint8_t>& bytes) const {
    if (!Decoder)
        return TextOfBytes(bytes, Chars);
    return QString::fromStdString(Decoder->ToUtf8(bytes.data(), bytes.size(), 0)).toStdU16String();
}

// In a text encoding the pattern is the text encoded: a character the encoding does not
// hold is taken out again, with a message that names it, and so are the last ones when
// the encoded text is longer than a pattern may be.
void FindDialog::EncodedTextChanged() {
    QLineEdit* edit = Combo(ID_FINDTEXT)->lineEdit();
    // UTF-32 makes one element of each character, also of one that takes a surrogate pair in the
    // field; the caret is counted in the same units.
    std::u32string text = edit->text().toStdU32String();
    int cursor = static_cast<int>(edit->text().left(edit->cursorPosition()).toStdU32String().size());
    std::u32string kept;
    char32_t refused = 0;
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t bad = 0;
        if (Decoder->Encode(std::u32string(1, text[i]), bytes, bad)) {
            kept += text[i];
        } else {
            refused = refused ? refused : text[i];
            cursor -= static_cast<int>(i) < cursor;
        }
    }
    char32_t bad = 0;
    // Each character fits the encoding by itself, but the whole may be too long: at two bytes a
    // character, 20 characters make 40 bytes and the last 4 go.
    while (!kept.empty() && (!Decoder->Encode(kept, bytes, bad) ||
                             bytes.size() > static_cast<std::size_t>(MaxPatternLength)))
        kept.pop_back();
    Updating = true;
    // Text that needed no change is not set again, since setText would move the caret to the end.
    // The caret goes back into UTF-16 units by the length of the text before it.
    if (kept != text) {
        const QString shown = QString::fromStdU32String(kept);
        edit->setText(shown);
        edit->setCursorPosition(
            static_cast<int>(QString::fromStdU32String(kept.substr(0, static_cast<std::size_t>(
                std::clamp(cursor, 0, static_cast<int>(kept.size()))))).size()));
    }
    // An empty kept ends the loop without a call to Encode, and bytes could still hold an earlier
    // attempt.
    Decoder->Encode(kept, bytes, bad);
    const std::string hex = HexOfBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                       Options.HexDigits.Digits);
    Write(ID_FINDHEX, std::u16string(hex.begin(), hex.end()));
    // However many characters were refused, one message names the first; a text that was merely
    // cut for length gets a beep.
    if (refused) {
        const QString name = QString::fromStdU32String(std::u32string(1, refused));
        ShowError(this,
                  QStringLiteral("The text encoding %1 has no character '%2' (U+%3).")
                      .arg(QString::fromStdString(Decoder->Name()), name,
                           QStringLiteral("%1").arg(static_cast<unsigned>(refused), 4, 16,
                                                    QLatin1Char('0')).toUpper()),
                  QStringLiteral("Hexlark: Find"));
    } else if (kept != text) {
        Beep();
    }
    Updating = false;
}

void FindDialog::TextChanged() {
    if (Decoder) {
        EncodedTextChanged();
        return;
    }
    QLineEdit* edit = Combo(ID_FINDTEXT)->lineEdit();
    const FilteredField kept = Filtered(edit->text(), edit->cursorPosition(),
                                        [this](char16_t c) { return InCharSet(c, Chars); });
    Updating = true;
    ShowFiltered(edit, kept);
    const std::string hex = HexOfBytes(BytesOfText(kept.Text, Chars), Options.HexDigits.Digits);
    Write(ID_FINDHEX, std::u16string(hex.begin(), hex.end()));
    Updating = false;
}

void FindDialog::HexChanged() {
    QLineEdit* edit = Combo(ID_FINDHEX)->lineEdit();
    const FilteredField kept = Filtered(edit->text(), edit->cursorPosition(),
                                        [](char16_t c) { return IsRadixDigit(c, true); });
    Updating = true;
    ShowFiltered(edit, kept);
    // A half-typed byte leaves the Text field as it was.
    if (kept.Text.size() % 2 == 0) {
        const std::string hex(kept.Text.begin(), kept.Text.end());
        std::vector<std::uint8_t> bytes;
        PatternFromHex(hex, bytes); // no digits: no bytes
        // The Hex field is not rebuilt from this text, so a byte 0 or a byte without a character
        // stays in the pattern.
        Write(ID_FINDTEXT, TextOf(bytes));
    }
    Updating = false;
}

void FindDialog::EntryChosen(int id) {
    const int index = Combo(id)->currentIndex();
    if (index < 0)
        return;
    Updating = true;
    // The digits come from the Hex list even when the row was picked in the Text list: in a
    // one-byte set 410042 is listed there as A, which would convert back to 41.
    const QString hex = Combo(ID_FINDHEX)->itemText(index);
    SetItemText(ID_FINDHEX, hex);
    Write(ID_FINDTEXT, TextOf(BytesOfHex(hex.toStdString())));
    Updating = false;
}

bool FindDialog::CanClose() {
    // The Text field is not consulted: it may show less than the pattern, and with a half-typed
    // byte it is behind the digits.
    const std::string typed = ItemText(ID_FINDHEX).left(HexLimit).toStdString();
    if (typed.empty()) {
        Beep();
        return false;
    }
    if (typed.size() % 2 != 0) {
        ShowError(this,
                  QStringLiteral("The Hex Search Pattern must contain an even number of "
                                 "hexadecimal digits."),
                  QStringLiteral("Hexlark: Error in Hex Value"));
        return false;
    }
    Chosen.Hex = typed;
    // The last button is the one left when no other is checked.
    Chosen.From = SearchFrom::CurrentBackward;
    for (const auto& [from, button] : FromButtons)
        if (IsChecked(button)) {
            Chosen.From = from;
            break;
        }
    Chosen.MatchCase = IsChecked(ID_MATCHCASE);
    return true;
}
