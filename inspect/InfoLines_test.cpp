/*
 * Checks the texts, their positions, the window rectangle and the outcome of reading the file
 * again, all without opening a window. The cells have a fixed size, so each expected coordinate
 * can be worked out by hand. The InfoLines tests pass in a made-up status and a fixed local time,
 * while the ReadInfo test works on real files in a temporary directory.
 */
#include "inspect/InfoLines.h"
#include "tests/TempDir.h"

#include <ctime>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// 8 x 16 cells: values start at 80 pixels, lines are 16 apart.
const InfoMetrics Cells = MeasureInfo({8, 16, 0x20, 0xFF});

// std::tm counts years from 1900 and months from 0, hence the two subtractions.
std::time_t LocalTime(int year, int month, int day, int hour, int min, int sec) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = min;
    tm.tm_sec = sec;
    // A negative value lets mktime find out whether daylight saving applies, so the hour given is
    // the hour on the local clock. A fixed 0 could shift it by one on summer dates.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

FileStatus Status(Long size, std::time_t written, FileAttributes attributes = {}) {
    FileStatus s;
    s.Size = size;
    s.LastWrite = written;
    s.Attributes = attributes;
    return s;
}

// The month, day and hour on a 12-hour clock all have one digit, so a leading zero would show. The
// afternoon hour tells the 12-hour and 24-hour forms apart.
const std::time_t March7 = LocalTime(1993, 3, 7, 14, 5, 8);

// Compares x exactly, so the units after a size and the time after the date, which start further
// right, are left out.
std::vector<std::string> TextsAt(const std::vector<InfoText>& texts, int x) {
    std::vector<std::string> out;
    for (const auto& t : texts)
        if (t.X == x)
            out.push_back(t.Text);
    return out;
}

} // namespace

// Stands outside the unnamed namespace because GoogleTest finds it through the namespace of
// InfoText. Failures then show the position and text.
void PrintTo(const InfoText& t, std::ostream* os) {
    *os << "{" << t.X << ", " << t.Y << ", \"" << t.Text << "\"}";
}

TEST(InfoLines, WorkedExample) {
    EXPECT_EQ(Cells.ValueX, 80);
    EXPECT_EQ(Cells.LabelX, 2);
    EXPECT_EQ(Cells.TopMargin, 2);
    FileAttributes readOnly;
    readOnly.ReadOnly = true;
    const auto texts = InfoLines(Cells, "/data/report.bin", Status(6699, March7, readOnly),
                                 HexTable{}, IntlSettings{});
    // Lines are 16 pixels apart from the top margin of 2: 2, 18, 34, 50, 66. A four-character size
    // ends at 80 + 32, where its unit follows without a gap.
    const std::vector<InfoText> expected = {
        {2, 2, "Filename:"},
        {80, 2, "/data/report.bin"},
        {2, 18, "Size:"},
        {80, 18, "1A2B"},
        {80 + 4 * 8, 18, " bytes (hex)"},
        {80, 34, "6699"},
        {80 + 4 * 8, 34, " bytes (decimal)"},
        {2, 50, "Written:"},
        {80, 50, "3/7/93"},
        {80 + 6 * 8 + 10, 50, "2:05:08PM"}, // ten pixels after the date
        {2, 66, "Attributes:"},
        {80, 66, "Read Only"},
    };
    EXPECT_EQ(texts, expected);
}

TEST(InfoLines, SizesAndAttributes) {
    HexTable lower;
    lower.SetLowerCase(true);
    const FileAttributes none{};
    const FileAttributes all{true, true, true};
    const FileAttributes hidden{false, true, false};
    // The sizes cover zero, which must still give one digit, hexadecimal letters in both cases,
    // and a number beyond 32 bits: 6 shifted left by 30 is 0x180000000. The attributes cover none,
    // one in the middle and all three, where the label must still appear once.
    const struct {
        Long size;
        bool lowerHex;
        FileAttributes attributes;
        std::vector<std::string> values; // the texts at ValueX, top to bottom
        std::vector<std::string> labels;
    } cases[] = {
        {0, false, none, {"/f", "0", "0", "3/7/93"}, {"Filename:", "Size:", "Written:"}},
        {0xABCDEF,
         true,
         none,
         {"/f", "abcdef", "11259375", "3/7/93"},
         {"Filename:", "Size:", "Written:"}},
        {0xABCDEF,
         false,
         hidden,
         {"/f", "ABCDEF", "11259375", "3/7/93", "Hidden"},
         {"Filename:", "Size:", "Written:", "Attributes:"}},
        {Long{6} << 30,
         false,
         all,
         {"/f", "180000000", "6442450944", "3/7/93", "Read Only", "Hidden", "System"},
         {"Filename:", "Size:", "Written:", "Attributes:"}},
    };
    for (const auto& c : cases) {
        const auto texts = InfoLines(Cells, "/f", Status(c.size, March7, c.attributes),
                                     c.lowerHex ? lower : HexTable{}, IntlSettings{});
        EXPECT_EQ(TextsAt(texts, Cells.ValueX), c.values) << c.size;
        EXPECT_EQ(TextsAt(texts, Cells.LabelX), c.labels) << c.size;
        // Each value has its own line, so the last text lies one line less than their count below
        // the margin: seven values end at 2 + 6 * 16 = 98. Without attributes the last text is the
        // time, which shares the date's line.
        EXPECT_EQ(texts.back().Y, Cells.TopMargin + static_cast<int>(c.values.size() - 1) * 16);
    }
}

TEST(InfoLines, DateAndTimeFollowTheUsersForms) {
    IntlSettings intl;
    intl.ShortDateFmt = "dd.MM.yyyy";
    intl.TimeFormat = 1;
    intl.TimeLeadZero = 1;
    intl.PmText = "";
    auto texts = InfoLines(Cells, "/f", Status(1, March7), HexTable{}, intl);
    // Eight texts come before the date: the name and its label, then the size label and two
    // numbers with their units, then the label "Written:". The date is therefore at index 8 and
    // the time at 9.
    EXPECT_EQ(texts[8], (InfoText{80, 50, "07.03.1993"}));
    // The longer date pushes the time to the right: ten characters end at 160, and the gap makes
    // it 170.
    EXPECT_EQ(texts[9], (InfoText{80 + 10 * 8 + 10, 50, "14:05:08"}));

    texts = InfoLines(Cells, "/f", Status(1, LocalTime(2001, 12, 24, 12, 30, 0)), HexTable{},
                      IntlSettings{});
    EXPECT_EQ(texts[8].Text, "12/24/01");
    EXPECT_EQ(texts[9].Text, "0:30:00PM"); // half past noon is hour 0 on the 12-hour clock
}

TEST(InfoLines, LongPathsAreShortenedAndWidenTheWindow) {
    const std::string deep =
        "/home/someone/projects/archive/2023/measurements/raw/station-17/readings.bin";
    // Guards the test itself: a path of 60 characters or fewer would not need shortening.
    ASSERT_GT(deep.size(), 60u);
    const std::string shown = InfoShortName(deep);
    EXPECT_LE(shown.size(), 60u);
    EXPECT_TRUE(shown.ends_with("/readings.bin"));
    // Index 1 is the path as drawn. It must equal the name that the window width is computed from,
    // or the text could run past the edge.
    EXPECT_EQ(InfoLines(Cells, deep, Status(1, March7), HexTable{}, IntlSettings{})[1].Text, shown);

    // The right edge is 100 + 1000 = 1100 and the bottom edge 50 + 700 = 750, the numbers used for
    // the centre below.
    const PixelRect frame{100, 50, 1000, 700};
    const PixelRect wide = InfoWindowRect(Cells, deep, frame);
    EXPECT_EQ(wide.Width, 80 + 20 + static_cast<int>(shown.size()) * 8);
    EXPECT_EQ(wide.Height, 160);
    EXPECT_EQ(wide.X, (100 + 1100 - wide.Width) / 2);
    EXPECT_EQ(wide.Y, (50 + 750 - 160) / 2);

    // A short name still gives 300 pixels.
    EXPECT_EQ(InfoWindowRect(Cells, "/f", frame), (PixelRect{450, 320, 300, 160}));
    // A frame smaller than the window: centred all the same, reaching past its edges.
    EXPECT_EQ(InfoWindowRect(Cells, "/f", {0, 0, 200, 100}), (PixelRect{-50, -30, 300, 160}));
}

TEST(ReadInfo, RereadsTheFileOnEveryPaint) {
    TempDir dir;
    const std::string path = dir.Write("data.bin", std::string(6699, 'x'));
    FileStatus status;
    EXPECT_EQ(ReadInfo(path, 6699, status), InfoCheck::Show);
    EXPECT_EQ(status.Size, 6699);
    EXPECT_FALSE(status.Attributes.Hidden);

    // The dump window has not seen the new size yet: it must take it first.
    Truncate(path, 100);
    // The same file gives SizeChanged or Show depending only on the size passed in, since ReadInfo
    // remembers nothing between calls.
    EXPECT_EQ(ReadInfo(path, 6699, status), InfoCheck::SizeChanged);
    EXPECT_EQ(ReadInfo(path, 100, status), InfoCheck::Show);

    // A plain open of a FIFO for reading waits for a writer, so this case would hang if ReadInfo
    // opened it that way. A missing path and a directory must give the same answer.
    const std::string fifo = dir.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& gone : {dir.File("missing"), fifo, dir.Path()})
        EXPECT_EQ(ReadInfo(gone, 0, status), InfoCheck::Close) << gone;

    // The leading dot in the name is what makes the file count as hidden.
    EXPECT_EQ(ReadInfo(dir.Write(".hidden", "x"), 1, status), InfoCheck::Show);
    EXPECT_TRUE(status.Attributes.Hidden);
}

TEST(InfoLines, WhileChangesAreHighlightedTheLastOneSeenFollowsTheDate) {
    IntlSettings clock24;
    clock24.TimeFormat = 1;
    clock24.TimeLeadZero = 1;
    clock24.PmText = "";
    const struct {
        const char* Name;
        ChangeNote Note;
        IntlSettings Intl;
        std::vector<InfoText> Line;
    } cases[] = {
        {"none yet", {}, {}, {{2, 66, "Changed:"}, {80, 66, "none seen"}}},
        {"one byte",
         {March7, 1},
         {},
         {{2, 66, "Changed:"}, {80, 66, "2:05:08PM"}, {80 + 9 * 8, 66, ", 1 byte"}}},
        {"many bytes, 24-hour clock",
         {March7, 4096},
         clock24,
         {{2, 66, "Changed:"}, {80, 66, "14:05:08"}, {80 + 8 * 8, 66, ", 4096 bytes"}}},
    };
    // Exactly one attribute is set, so the list ends with two known texts, its label and its name.
    const FileAttributes hidden{false, true, false};
    for (const auto& c : cases) {
        const auto texts =
            InfoLines(Cells, "/f", Status(1, March7, hidden), HexTable{}, c.Intl, &c.Note);
        // Ten texts for name, sizes and date come first and two for the attribute last; what lies
        // between is the change line. That is two texts when no change was seen and three when a
        // byte count follows the time.
        ASSERT_EQ(texts.size(), 10 + c.Line.size() + 2) << c.Name;
        EXPECT_EQ(std::vector<InfoText>(texts.begin() + 10, texts.end() - 2), c.Line) << c.Name;
        // The attributes move down a line.
        EXPECT_EQ(texts[texts.size() - 2], (InfoText{2, 82, "Attributes:"})) << c.Name;
    }
}
