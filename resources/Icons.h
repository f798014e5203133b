#pragma once
// The program's icons: 32 x 32 pictures in the 16 VGA colours, drawn pixel by pixel in
// icons/*.xpm and compiled into the program.

#include <QIcon>
#include <QImage>

class QPainter;
class QRect;

enum class IconId {
    ProgramName,  // the program's name in blue block letters: the desktop's icon for the program
    LookingAhead, // the creature of hexadecimal digits looking ahead: the icon of every window
    GlancingLeft, // the creature glancing left: the About box's picture (see IconPupils.h)
};

// The picture as drawn, 32 x 32 pixels.
QImage IconPicture(IconId id);

// The picture at any size, by whole pixels: at 32, 64, 128 and 256 pixels a blow-up of
// it, so that it stays sharp on high-DPI screens instead of being smoothed, and between
// them the largest such that fits, centred.
QIcon IconSet(IconId id);

// Draws a picture into a slot as large as it fits by whole device pixels, centred: at a
// scale of 1.5 a 32-pixel picture in a 32-pixel slot is 32 device pixels, not 48 of which
// half are doubled.
void DrawPicture(QPainter& painter, const QRect& slot, const QImage& picture);

// The icon the frame and the dump windows wear: LookingAhead.
QIcon AppIcon();
