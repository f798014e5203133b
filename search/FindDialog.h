#pragma once
// The Find dialog: the pattern as text and as hexadecimal digits, kept in step, with the
// history of this run's patterns, the letter-case choice and where the search starts.
// After OK, Choice() is what the user chose; the Find command takes it.

#include "platform/Dialog.h"
#include "search/FindState.h"

#include <QComboBox>
#include <string>

struct CharSet;
class ScreenFonts;
class TextDecoder;
class ViewOptions;

class FindDialog : public Dialog {
    Q_OBJECT
public:
    // isAnsi is that of the active window's font: the Text field holds characters of
    // its character set, as the dump's character column shows them. The dialog starts
    // from what state remembers; its fields show the pattern in that window's fonts.
    // With a decoder, the window's text encoding: the Text field takes any character it
    // holds and refuses, with a message, one it does not.
    FindDialog(QWidget* parent, bool isAnsi, const FindState& state, const ViewOptions& options,
               const ScreenFonts& fonts, const TextDecoder* decoder = nullptr);

    const FindChoice& Choice() const { return Chosen; }
    // The dialog of Find All, which lists every match: where a search starts does not
    // apply, and its choices are grayed.
    void ForEveryMatch();

protected:
    void Notify(int id, Notification what) override;
    bool CanClose() override;

private:
    void SetupWindow(const ScreenFonts& fonts);
    void TextChanged();
    void HexChanged();
    // A history entry chosen from either list goes into both fields whole, even past a
    // byte 0 that ends its text.
    void EntryChosen(int id);
    // Writes a field without its change handler answering.
    void Write(int id, const std::u16string& text);
    // The pattern's bytes as the Text field shows them, and the Text field's pattern.
    std::u16string TextOf(const std::vector<std::uint8_t>& bytes) const;
    void EncodedTextChanged();
    QComboBox* Combo(int id) const { return ItemAs<QComboBox>(id); }

    const CharSet& Chars;
    const TextDecoder* Decoder;
    const FindState& Start;
    const ViewOptions& Options;
    FindChoice Chosen;
    bool Updating = false;
};
