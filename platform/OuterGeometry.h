#pragma once
// Placing a top-level window by its outer rectangle, title bar and borders included, as
// window positions and sizes are given.

#include <QPoint>
#include <QRect>
#include <QSize>

class QString;
class QWidget;

// The rectangle moved, and made smaller where it is larger, so that it lies within room.
QRect FittedInto(const QRect& rect, const QRect& room);

// The window manager's margins are known only once it has framed the window, so the
// placement is made again when the window is first shown, unless it was placed
// otherwise meanwhile.
void SetOuterGeometry(QWidget* window, const QRect& outer);
// Places a window whose inside scrolls: its outer top-left corner at the point and its
// inside the size given, whole on the available part of the screen it goes on, smaller
// where the screen has no room. Where the height is cut, the window takes barWidth more
// across, where there is room, for the scroll bar that shows.
void PlaceScrolling(QWidget* window, QPoint outerTopLeft, QSize inner, int barWidth);

// How wide a window must be for the window manager to show the whole caption: the caption
// in the title font, bold as title bars draw it, and room for the window icon and three
// buttons, each about as wide as the font is high, with one more for the margins.
int TitleBarWidth(const QString& caption);
