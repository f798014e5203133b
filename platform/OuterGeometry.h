#pragma once
// Placing a top-level window by its outer rectangle, title bar and borders included, as
// window positions and sizes are given.

#include <QRect>

class QWidget;

// The window manager's margins are known only once it has framed the window, so the
// placement is made again when the window is first shown, unless it was placed
// otherwise meanwhile.
void SetOuterGeometry(QWidget* window, const QRect& outer);
