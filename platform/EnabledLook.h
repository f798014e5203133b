#pragma once
// The look of windows that are disabled only while a long operation holds the input.

class QWidget;

// While the frame is disabled for a long operation, the widget and its children take no
// input but keep the colours they have in a window that is not active, so that they do not
// turn grey for every search: their disabled colours are their inactive ones.
void KeepEnabledLook(QWidget* widget);
