/*
 * Turns a file's status into texts at pixel positions, and places the window that shows them. An
 * InfoPage carries the current line position from one Write function to the next, so the order of
 * the calls in InfoLines is the order of the lines. The drawn path and the window width both come
 * from InfoShortName, which keeps them in step. ReadInfo comes before either on a paint: it fills
 * the status and says whether there is anything to draw.
 */
#include "inspect/InfoLines.h"

#include "view/DateTime.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

constexpr std::size_t ShortNameChars = 60;
constexpr int MinWindowWidth = 300;
constexpr int NameMargin = 20;
// At most eight lines are written: the name, two sizes, the date, the change and three attributes.
constexpr int WindowLines = 10;
constexpr int TimeGap = 10; // pixels between the date and the time

// Without leading zeros, but at least one digit.
std::string HexSize(Long size, const HexTable& hex) {
    std::string digits;
    // Unsigned, so that the shift brings in zeros and the loop ends.
    auto v = static_cast<std::uint64_t>(size);
    do {
        // The lowest digit comes out first, so each goes in front: 6699 grows as B, 2B, A2B, 1A2B.
        digits.insert(digits.begin(), hex.Digits[v & 15]);
        v >>= 4;
    } while (v != 0);
    return digits;
}

// Holds the metrics by reference, so they must outlive the page. Y is the line being written, and
// only NextLine moves it.
struct InfoPage {
    const InfoMetrics& M;
    std::vector<InfoText> Texts;
    int Y;

    void Label(std::string_view text) { Texts.push_back({M.LabelX, Y, std::string(text)}); }
    // A value, and text that follows it directly on the same line.
    void Value(std::string value, std::string_view after = {}) {
        // Measured before the value is moved into the list, since its length is gone afterwards.
        const int x = M.ValueX + M.TextWidth(value);
        Texts.push_back({M.ValueX, Y, std::move(value)});
        if (!after.empty())
            Texts.push_back({x, Y, std::string(after)});
    }
    void NextLine() { Y += M.LineHeight; }
};

void WriteSize(InfoPage& page, Long size, const HexTable& hex) {
    page.Label("Size:");
    page.Value(HexSize(size, hex), " bytes (hex)");
    page.NextLine();
    page.Value(std::to_string(size), " bytes (decimal)");
    page.NextLine();
}

std::string TimeOfDay(std::time_t t, const IntlSettings& intl) {
    return FormatTime(ToFileDateTime(t), intl.TimeSep, intl.AmText, intl.PmText, intl.TimeFormat,
                      intl.TimeLeadZero);
}

void WriteDate(InfoPage& page, std::time_t lastWrite, const IntlSettings& intl) {
    const FileDateTime when = ToFileDateTime(lastWrite);
    const std::string date = FormatDate(when, intl.ShortDateFmt);
    // With cells 8 pixels wide and values at 80, "3/7/93" puts the time at 80 + 48 + 10 = 138.
    const int timeX = page.M.ValueX + page.M.TextWidth(date) + TimeGap;
    page.Label("Written:");
    page.Value(date);
    page.Texts.push_back({timeX, page.Y, TimeOfDay(lastWrite, intl)});
    page.NextLine();
}

void WriteChange(InfoPage& page, const ChangeNote& note, const IntlSettings& intl) {
    page.Label("Changed:");
    // Zero bytes stands for no change so far, and the time in the note is then not used.
    if (note.Bytes == 0)
        page.Value("none seen");
    else
        page.Value(TimeOfDay(note.When, intl),
                   ", " + std::to_string(note.Bytes) + (note.Bytes == 1 ? " byte" : " bytes"));
    page.NextLine();
}

// Archive has no counterpart here and is never shown.
void WriteAttributes(InfoPage& page, const FileAttributes& attributes) {
    const struct {
        bool Set;
        const char* Name;
    } shown[] = {
        {attributes.ReadOnly, "Read Only"},
        {attributes.Hidden, "Hidden"},
        {attributes.System, "System"},
    };
    // The label goes with the first attribute that is set. With none set, neither label nor line
    // is written.
    bool first = true;
    for (const auto& a : shown) {
        if (!a.Set)
            continue;
        if (first)
            page.Label("Attributes:");
        first = false;
        page.Value(a.Name);
        page.NextLine();
    }
}

} // namespace

int InfoMetrics::TextWidth(std::string_view text) const {
    return static_cast<int>(text.size()) * CharWidth;
}

InfoMetrics MeasureInfo(const TextMetrics& systemFont) {
    InfoMetrics m;
    m.CharWidth = systemFont.MaxCharWidth;
    m.LineHeight = systemFont.Height;
    // TextWidth uses CharWidth, so that must be set first. With cells 8 pixels wide this is 9 * 8
    // + 8 = 80.
    m.ValueX = m.TextWidth("Filename:") + systemFont.MaxCharWidth;
    return m;
}

std::string InfoShortName(std::string_view fileName) {
    return ShortenPath(fileName, ShortNameChars);
}

std::vector<InfoText> InfoLines(const InfoMetrics& metrics, std::string_view fileName,
                                const FileStatus& status, const HexTable& hex,
                                const IntlSettings& intl, const ChangeNote* changes) {
    InfoPage page{metrics, {}, metrics.TopMargin};
    page.Label("Filename:");
    page.Value(InfoShortName(fileName));
    page.NextLine();
    WriteSize(page, status.Size, hex);
    WriteDate(page, status.LastWrite, intl);
    if (changes)
        WriteChange(page, *changes, intl);
    WriteAttributes(page, status.Attributes);
    // A member of a local is not moved on return by itself, so the move saves copying the texts.
    return std::move(page.Texts);
}

PixelRect InfoWindowRect(const InfoMetrics& metrics, std::string_view fileName,
                         const PixelRect& frame) {
    PixelRect r;
    // With 8-pixel cells and values at 80, names of up to 25 characters fit the minimum: 80 + 20 +
    // 25 * 8 = 300.
    r.Width = std::max(MinWindowWidth,
                       metrics.ValueX + NameMargin + metrics.TextWidth(InfoShortName(fileName)));
    r.Height = WindowLines * metrics.LineHeight;
    // Left edge plus right edge, less the width, halved: a frame from 100 to 1100 and a width of
    // 300 give 450. The result may be negative when the frame is smaller than the window.
    r.X = (frame.X + (frame.X + frame.Width) - r.Width) / 2;
    r.Y = (frame.Y + (frame.Y + frame.Height) - r.Height) / 2;
    return r;
}

InfoCheck ReadInfo(const std::string& fileName, Long dumpFileSize, FileStatus& status) {
    if (!GetFileStatus(fileName, status))
        return InfoCheck::Close;
    return status.Size == dumpFileSize ? InfoCheck::Show : InfoCheck::SizeChanged;
}
