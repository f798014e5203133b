#pragma once
// The font of a printout: ten characters and six lines to the inch, each character on its
// cell of that grid. An ANSI window prints in a Courier-style face with the Windows-1252
// characters, an OEM window in the terminal face with the code page 437 characters.

#include "platform/Canvas.h"
#include "platform/CharSet.h"

#include <QRawFont>
#include <array>

struct PrintFont {
    QRawFont Raw;
    const CharSet* Chars = nullptr;
    TextMetrics Metrics; // the grid cell and the printable codes
    int Baseline = 0;    // from the top of a cell
    // The glyph of every byte; 0 where the face has none.
    std::array<quint32, 256> Glyphs{};

    bool Valid() const { return Chars != nullptr; }
};

// The face for the resolution of a page; for OEM, an invalid font when the terminal face
// is not to be had as a fixed-pitch face with every character of its set.
PrintFont MakePrintFont(bool oem, int dpiX, int dpiY);
