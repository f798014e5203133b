#pragma once
// What the File Information window shows and where: its labels and values, and its size
// and place on the screen. The window itself only reads the file again on every paint,
// draws these texts in the system font and places itself.

#include "core/File.h"
#include "core/Helpers.h"
#include "platform/Canvas.h"
#include "platform/Intl.h"
#include "view/ChangeTracker.h"

#include <string>
#include <string_view>
#include <vector>

// Positions and spacing from the system font. Every character lands on the font's cell
// grid, so a text is as wide as its characters times the cell width.
struct InfoMetrics {
    int LabelX = 2;
    int ValueX = 0;
    int TopMargin = 2;
    int LineHeight = 0;
    int CharWidth = 0;

    int TextWidth(std::string_view text) const;
};

// Values start one character after the widest label, "Filename:".
InfoMetrics MeasureInfo(const TextMetrics& systemFont);

// The path as the window shows it: at most 60 characters.
std::string InfoShortName(std::string_view fileName);

// One text of the window at its pixel position, drawn in normal colours.
struct InfoText {
    int X = 0;
    int Y = 0;
    std::string Text;

    bool operator==(const InfoText&) const = default;
};

// The texts of one paint in drawing order: name, size in hexadecimal and in decimal,
// the last-write date and time in the user's forms, while changes are highlighted the
// time of day the window last saw a change and how many bytes it found then, and the
// attributes that are set.
std::vector<InfoText> InfoLines(const InfoMetrics& metrics, std::string_view fileName,
                                const FileStatus& status, const HexTable& hex,
                                const IntlSettings& intl, const ChangeNote* changes = nullptr);

struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const PixelRect&) const = default;
};

// The window's outer rectangle: wide enough for the path and at least 300 pixels, ten
// lines high, centred on the frame window's outer rectangle (screen coordinates).
PixelRect InfoWindowRect(const InfoMetrics& metrics, std::string_view fileName,
                         const PixelRect& frame);

// What a paint does after reading the file again.
enum class InfoCheck {
    Show,        // draw InfoLines of the status read
    Close,       // the file no longer opens: the window closes itself without a message
    SizeChanged, // the dump window must absorb the new size first: invalidate it, draw nothing
};

InfoCheck ReadInfo(const std::string& fileName, Long dumpFileSize, FileStatus& status);
