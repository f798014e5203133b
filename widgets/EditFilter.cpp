/*
 * Ties Qt's types to KeepOnly: the string's UTF-16 units are viewed in place, so the text must
 * outlive the call, and the result owns its own copy.
 */
#include "widgets/EditFilter.h"

#include <QLineEdit>
#include <QString>

FilteredField Filtered(const QString& text, int caret, const std::function<bool(char16_t)>& keep) {
    return KeepOnly(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                        static_cast<std::size_t>(text.size())),
                    caret, keep);
}

void ShowFiltered(QLineEdit* edit, const FilteredField& kept) {
    if (!kept.Changed)
        return;
    edit->setText(QString::fromUtf16(kept.Text.data(), static_cast<qsizetype>(kept.Text.size())));
    // Must follow setText, which moves the cursor to the end.
    edit->setCursorPosition(kept.Caret);
}
