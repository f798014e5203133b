#pragma once
// KeepOnly for an edit field's QString, and the field set to what it kept.

#include "widgets/FieldFilter.h"

class QLineEdit;
class QString;

// The text filtered, the caret (as the field reports it) moved with it.
FilteredField Filtered(const QString& text, int caret, const std::function<bool(char16_t)>& keep);

// Sets the field's text and caret to kept's when something was removed; otherwise leaves
// the field as it is, so that an unchanged edit keeps its undo history.
void ShowFiltered(QLineEdit* edit, const FilteredField& kept);
