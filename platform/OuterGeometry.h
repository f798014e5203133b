#pragma once
// Placing a top-level window by its outer rectangle, title bar and borders included, as
// window positions and sizes are given.

#include <QRect>

class QString;
class QWidget;

// The window manager's margins are known only once it has framed the window, so the
// placement is made again when the window is first shown, unless it was placed
// otherwise meanwhile.
void SetOuterGeometry(QWidget* window, const QRect& outer);

// How wide a window must be for the window manager to show the whole caption: the caption
// in the title font, bold as title bars draw it, and room for the window icon and three
// buttons, each about as wide as the font is high, with one more for the margins.
int TitleBarWidth(const QString& caption);
