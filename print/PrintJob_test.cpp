/*
 * Runs whole print jobs against a recording spooler and a recording progress reporter, then
 * compares what was drawn, the order of the printer calls and the outcome. JobFor builds a job
 * over a temporary file with a fixed page, Run executes it, and Body and Expected supply the two
 * sides of the comparison for dump lines. The recorders also steer a job: they can fail a chosen
 * printer call, ask for a stop at a chosen pump, or change the file between pages. They keep their
 * records, so a test that runs several jobs resets both before each further one.
 */
#include "print/PrintJob.h"

#include "encoding/TextDecoder.h"
#include "tests/PrintedVersion.h"
#include "tests/RecordingProgress.h"
#include "tests/RecordingSpooler.h"
#include "tests/TempDir.h"
#include "view/DumpLine.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// 80 characters and 60 lines a page, 10 by 20 pixels each, inside margins of 50.
PageMetrics Page80x60() {
    PageMetrics p;
    p.PageWidth = 900;
    p.PageHeight = 1300;
    p.LeftMargin = p.RightMargin = p.TopMargin = p.BottomMargin = 50;
    p.CharsPerLine = 80;
    p.LineHeight = 20;
    p.LinesPerPage = 60;
    p.CharWidth = 10;
    return p;
}

class PrintJobTest : public testing::Test {
protected:
    // A job over the whole file with hexadecimal offsets. The order matters: the layout needs the
    // page and the offset digits, and the page count needs the layout. Tests that print less
    // change the fields afterwards.
    PrintJob JobFor(const std::string& path, Long size) {
        PrintJob job;
        job.FileName = job.HeaderName = path;
        job.From = 0;
        job.To = size - 1;
        job.OffsetDigits = OffsetDigitsFor(size, true);
        job.HexOffsets = true;
        job.Page = Page80x60();
        job.Layout = ComputePrintLayout(job.Page, job.OffsetDigits, false);
        job.PageCount = PageCount(job.From, job.To, job.Layout.BytesPerPage);
        job.DateTime = "10:04:05 AM  12/24/26";
        return job;
    }

    PrintOutcome Run(PrintJob& job) {
        return RunPrintJob(job, Spooler, Progress);
    }

    // The body lines of a page: the texts drawn below the header.
    static std::vector<std::string> Body(const RecordingCanvas& page) {
        // The header's texts lie at 50 and 70 and the dump starts at 110, the fourth line. The
        // rule between them is recorded apart from the texts.
        std::vector<std::string> lines;
        for (const DrawnText& t : page.Texts)
            if (t.Y >= 50 + 3 * 20)
                lines.push_back(t.Bytes);
        return lines;
    }

    // Formats the line with the same DumpLineFormatter as the job, so a comparison checks which
    // bytes land on which line and how wide it is, not the format itself. The count drops below 16
    // only at the end of the data.
    std::string Expected(const std::string& data, Long offset, int digits) {
        LineFormat f;
        f.BytesPerLine = 16;
        f.OffsetDigits = digits;
        f.HexOffsets = true;
        std::string line(80, ' ');
        const int count =
            static_cast<int>(std::min<Long>(16, static_cast<Long>(data.size()) - offset));
        DumpLineFormatter(f).FormatLine(line.data(), offset,
                                        reinterpret_cast<const std::uint8_t*>(data.data() + offset),
                                        count);
        return line;
    }

    TempDir Dir;
    RecordingSpooler Spooler;
    RecordingProgress Progress;
};

} // namespace

TEST_F(PrintJobTest, PagesOfFiftySevenLinesUnderAHeader) {
    for (Long size : {2000, 2001}) {
        SCOPED_TRACE(size);
        Spooler = {};
        Progress = {};
        const std::string data = RandomBytes(static_cast<std::size_t>(size), 7);
        const std::string path = Dir.Write("data.bin", data);
        PrintJob job = JobFor(path, size);
        ASSERT_EQ(job.Layout.BytesPerPage, 57 * 16);
        ASSERT_EQ(job.PageCount, 3);
        const PrintOutcome out = Run(job);
        EXPECT_EQ(out.Result, 1);
        EXPECT_TRUE(out.DocumentEnded);
        // Frames 1 and 2 are ended by the start of the page after them, frame 3 by the end of the
        // loop.
        EXPECT_EQ(Spooler.Escapes, (std::vector<std::string>{"abort", "start", "frame 1", "frame 2",
                                                             "frame 3", "end"}));
        ASSERT_EQ(Spooler.Pages.size(), 3u);
        EXPECT_EQ(Body(Spooler.Pages[0]).size(), 57u);
        EXPECT_EQ(Body(Spooler.Pages[1]).size(), 57u);
        const std::vector<std::string> last = Body(Spooler.Pages[2]);
        // Two full pages take 1824 bytes, which leaves 176 or 177 for the third.
        ASSERT_EQ(last.size(), size == 2000 ? 11u : 12u); // 2000 bytes: 11 full lines
        // Every line is as wide as the page, the last one a single byte and spaces.
        EXPECT_EQ(last.back(), Expected(data, (size - 1) / 16 * 16, 3));
        // The second page starts at offset 57 * 16 = 912.
        EXPECT_EQ(Body(Spooler.Pages[1])[0], Expected(data, 912, 3));
        for (const RecordingCanvas& page : Spooler.Pages)
            for (const DrawnText& t : page.Texts)
                if (t.Y >= 110) {
                    EXPECT_EQ(t.X, 50);
                }
        EXPECT_EQ(Progress.Events.front(), "begin Hexlark: Print / Printing page");
        EXPECT_EQ(Progress.Positions, (std::vector<Long>{1, 2, 3}));
        EXPECT_EQ(Progress.Events[1], "show 1 3 forward");
        EXPECT_EQ(Progress.Ended, 1);
    }
}

TEST_F(PrintJobTest, HeaderOfTwoLinesAndARuleOnEveryPage) {
    const std::string path = Dir.Write("header.bin", RandomBytes(2001, 3));
    PrintJob job = JobFor(path, 2001);
    Run(job);
    ASSERT_EQ(Spooler.Pages.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        const RecordingCanvas& page = Spooler.Pages[static_cast<std::size_t>(n - 1)];
        ASSERT_GE(page.Texts.size(), 4u);
        // The name may take the 80 characters of the line less the 20 kept for the page number.
        EXPECT_EQ(page.Texts[0].Bytes, ShortenPath(path, 60));
        EXPECT_EQ(page.Texts[0].X, 50);
        EXPECT_EQ(page.Texts[0].Y, 50);
        const std::string number = "Page " + std::to_string(n);
        EXPECT_EQ(page.Texts[1].Bytes, number);
        // Right-aligned text ends at 900 - 50 = 850, so "Page 1" with its 6 characters of 10
        // pixels starts at 790.
        EXPECT_EQ(page.Texts[1].X, 850 - static_cast<int>(number.size()) * 10);
        EXPECT_EQ(page.Texts[2].Bytes, PrintedVersion());
        EXPECT_EQ(page.Texts[2].Y, 70);
        EXPECT_EQ(page.Texts[3].Bytes, "10:04:05 AM  12/24/26"); // the job's start, every page
        EXPECT_EQ(page.Texts[3].X, 850 - 21 * 10);
        ASSERT_EQ(page.Rules.size(), 1u);
        // The version line is at 70, and the rule one and a quarter lines of 20 pixels below it.
        EXPECT_EQ(page.Rules[0].Y1, 70 + 25);
        EXPECT_EQ(page.Rules[0].X1, 50);
        EXPECT_EQ(page.Rules[0].X2, 850);
        EXPECT_EQ(page.Texts[4].Y, 50 + 3 * 20); // the body starts on line 4
    }
    EXPECT_EQ(Spooler.Title, PrintJobTitle(path));
    EXPECT_LE(Spooler.Title.size(), 31u);
}

TEST_F(PrintJobTest, OneByteRangePrintsOnePage) {
    const std::string data = RandomBytes(100, 9);
    PrintJob job = JobFor(Dir.Write("one.bin", data), 100);
    // Offset 37 is no multiple of 16: the dump starts at the range's first byte, in the first cell
    // of the line, and does not align it. In hexadecimal it is 25.
    job.From = job.To = 37;
    job.PageCount = 1;
    Run(job);
    ASSERT_EQ(Spooler.Pages.size(), 1u);
    const std::vector<std::string> body = Body(Spooler.Pages[0]);
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0].substr(0, 7), "25: " + Expected(data, 37, 2).substr(4, 3));
    // 2 offset digits, 16 cells of 3 characters and 4 separators put the column at 54. The other
    // 15 cells stay blank; the search works as long as the byte at 37 is not itself drawn as a
    // space.
    EXPECT_EQ(body[0].find_first_not_of(' ', 7), 54u); // the character column
}

// Each case fails one printer call through results, or asks for a stop at the pump numbered
// stopAtPump. Pump 1 is the one at the start of page 1; pump 2 comes from the abort procedure
// while frame 1 is being ended.
TEST_F(PrintJobTest, EveryWayOutEndsTheProgressOnce) {
    const struct {
        const char* name;
        std::map<std::string, int> results;
        int stopAtPump; // 0: never
        int result;
        std::vector<std::string> escapes;
        // The progress dialog comes up only after the document has started, so the two refusals
        // before that expect none.
        bool begun;
    } cases[] = {
        {"abort procedure refused", {{"abort", SP_ERROR}}, 0, SP_ERROR, {"abort"}, false},
        {"document refused",
         {{"start", SP_OUTOFMEMORY}},
         0,
         SP_OUTOFMEMORY,
         {"abort", "start"},
         false},
        {"out of disk on page 2",
         {{"frame 2", SP_OUTOFDISK}},
         0,
         SP_OUTOFDISK,
         {"abort", "start", "frame 1", "frame 2"},
         true},
        {"cancel seen at a page start", {}, 1, SP_APPABORT, {"abort", "start"}, true},
        // The abort procedure pumps at the page end and answers to stop.
        {"cancel during the page end",
         {},
         2,
         SP_APPABORT,
         {"abort", "start", "frame 1"},
         true},
        {"document end fails",
         {{"end", SP_ERROR}},
         0,
         SP_ERROR,
         {"abort", "start", "frame 1", "frame 2", "frame 3", "end"},
         true},
    };
    const std::string path = Dir.Write("ways.bin", RandomBytes(2001, 2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Spooler = {};
        Progress = {};
        Spooler.Results = c.results;
        // Set after the reset above, which would clear it; the same goes for the results.
        Progress.Stop = [&](int pump) {
            return pump == c.stopAtPump;
        };
        PrintJob job = JobFor(path, 2001);
        const PrintOutcome out = Run(job);
        EXPECT_EQ(out.Result, c.result);
        EXPECT_EQ(Spooler.Escapes, c.escapes);
        EXPECT_EQ(Progress.Begun, c.begun ? 1 : 0);
        // Equal counts cover both kinds of case: one end for a dialog that was begun, none for one
        // that was not.
        EXPECT_EQ(Progress.Ended, Progress.Begun);
        EXPECT_FALSE(out.FileLost);
    }
    EXPECT_EQ(PrintErrorText(SP_OUTOFDISK),
              "Insufficient free disk space for temporary print files.");
    EXPECT_EQ(PrintErrorText(SP_OUTOFMEMORY), "Insufficient free memory to complete printing.");
    // 1 is the success value in these tests; a plain error and the two aborts have no text either.
    for (int quiet : {1, int{SP_ERROR}, int{SP_APPABORT}, int{SP_USERABORT}})
        EXPECT_TRUE(PrintErrorText(quiet).empty());
}

TEST_F(PrintJobTest, FileDeletedOrTruncatedWhilePrinting) {
    const std::string data = RandomBytes(2001, 4);
    const std::string path = Dir.Write("moving.bin", data);
    PrintJob job = JobFor(path, 2001);
    // The file is cut to 1000 bytes as page 2 begins, after page 1 has printed its 912.
    Progress.BeforeBlock = [&](int block) {
        if (block == 2)
            Truncate(path, 1000);
    };
    PrintOutcome out = Run(job);
    EXPECT_TRUE(out.DocumentEnded);
    EXPECT_FALSE(out.FileLost);
    ASSERT_EQ(Spooler.Pages.size(), 2u);
    const std::vector<std::string> page2 = Body(Spooler.Pages[1]);
    // The 88 bytes left make 5 full lines and one of 8 bytes, which starts at 992. The third page
    // that was planned is not started.
    ASSERT_EQ(page2.size(), 6u); // bytes 912 to 999
    EXPECT_EQ(page2.back(), Expected(data.substr(0, 1000), 992, 3));
    EXPECT_EQ(job.To, 999);

    Spooler = {};
    Progress = {};
    Dir.Write("moving.bin", data);
    job = JobFor(path, 2001);
    // Resetting Progress has dropped the first hook, so the second run needs its own.
    Progress.BeforeBlock = [&](int block) {
        if (block == 2)
            std::remove(path.c_str());
    };
    out = Run(job);
    EXPECT_TRUE(out.FileLost);
    EXPECT_EQ(out.Result, SP_APPABORT);
    // A lost file stops the job without ending the page or the document, unlike the shortened file
    // above.
    EXPECT_EQ(Spooler.Escapes, (std::vector<std::string>{"abort", "start", "frame 1"}));
    EXPECT_EQ(Progress.Ended, 1);
    EXPECT_EQ(OpenHandlesTo(Dir.File("moving.bin")), 0);
}

TEST_F(PrintJobTest, RefusesALayoutWithoutRoomForAByte) {
    PrintJob job = JobFor(Dir.Write("narrow.bin", "abc"), 3);
    job.Layout.BytesPerLine = 0;
    EXPECT_EQ(Run(job).Result, SP_ERROR);
    // The layout is checked before the first printer call, so not even the abort procedure is set.
    EXPECT_TRUE(Spooler.Escapes.empty());
}

TEST_F(PrintJobTest, TheCharacterColumnIsPrintedInTheWindowsEncoding) {
    // UTF-16LE text whose second line starts inside a surrogate pair.
    std::string data;
    // The explicit lengths matter: the strings below hold zero bytes, at which a plain literal
    // would end. Seven characters of 2 bytes put the pair at offsets 14 to 17, across the line
    // break at 16.
    for (int i = 0; i < 7; ++i)
        data += std::string(i % 2 ? "\x2C\x67" : "\xE5\x65", 2); // 日, 本
    data += std::string("\x3D\xD8\x00\xDE", 4) + std::string("A\0", 2); // 😀 A
    const std::string path = Dir.Write("utf16", data);
    PrintJob job = JobFor(path, static_cast<Long>(data.size()));
    job.Decoder = TextDecoder::Open("UTF-16LE");
    ASSERT_EQ(Run(job).Result, 1);
    const RecordingCanvas& page = Spooler.Pages.at(0);
    // The same sum as for the one-byte range: 2 digits, 48 for the cells and 4 separators make
    // column 54, drawn at 50 + 54 * 10 = 590.
    const int chars = job.OffsetDigits + 3 * 16 + 4;
    std::vector<std::u32string> columns;
    for (const DrawnCells& d : page.Decoded) {
        EXPECT_EQ(d.X, 50 + chars * 10);
        columns.push_back(d.Cells);
    }
    const char32_t C = CellCovered, T = CellTie;
    EXPECT_EQ(columns, (std::vector<std::u32string>{
                           {U'日', C, U'本', C, U'日', C, U'本', C, U'日', C, U'本', C, U'日', C,
                            U'😀', C},
                           {T, T, U'A', T},
                       }));
    // The text of the line leaves the column blank, so that only the decoded cells show there.
    for (const std::string& line : Body(page))
        EXPECT_EQ(line.substr(static_cast<std::size_t>(chars), 16), std::string(16, ' '));
}
