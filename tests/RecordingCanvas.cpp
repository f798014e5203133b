/*
 * Keeps each text with the font and colours current when it was drawn, so later selections do not
 * change what Lines and ColourAt report.
 */
#include "tests/RecordingCanvas.h"

void RecordingCanvas::TextOut(int x, int y, std::string_view bytes) {
    Texts.push_back({x, y, std::string(bytes), Font, Colour});
}

std::vector<std::string> RecordingCanvas::Lines() const {
    std::vector<std::string> lines;
    for (const auto& t : Texts)
        if (t.Colour == Colours::Normal)
            lines.push_back(t.Bytes);
    return lines;
}

Colours RecordingCanvas::ColourAt(int x, int y) const {
    Colours c = Colours::Normal;
    // The bounds are half-open: two bytes at X 0 cover pixels 0 to 15.
    for (const auto& t : Texts)
        if (y >= t.Y && y < t.Y + 16 && x >= t.X && x < t.X + 8 * static_cast<int>(t.Bytes.size()))
            c = t.Colour;
    return c;
}

TextMetrics FixedFonts::Metrics(FontHandle font) const {
    return {8, 16, static_cast<std::uint8_t>(font == FontHandle::Terminal ? 0x01 : 0x20), 0xFF};
}
