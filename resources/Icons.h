#pragma once
// The program's icons: 32 x 32 pictures in the 16 VGA colours, drawn pixel by pixel in
// icons/*.xpm and compiled into the program.

#include <QIcon>
#include <QImage>

enum class IconId {
    ICON1,  // the program's name in blue block letters: the desktop's icon for the program
    ICON2,  // the creature of hexadecimal digits looking ahead: the icon of every window
    ICON3A, // the creature glancing left: the About box's picture (see IconPupils.h)
};

// The picture as drawn, 32 x 32 pixels.
QImage IconPicture(IconId id);

// The picture at 32, 64, 128 and 256 pixels, each a blow-up by whole pixels, so that it
// stays sharp on high-DPI screens instead of being smoothed.
QIcon IconSet(IconId id);

// The icon the frame and the dump windows wear: ICON2.
QIcon AppIcon();
