// What the overview strip adds to a repaint: Page Down and the repaint of a maximized
// 1920x1080 dump window through the frame, with Overview Strip off and on, in alternating
// rounds of one run. The strip holds a million matches of a Find All and a thousand
// differences, over a sparse 100 GiB file whose view is in its middle; the window reads and
// draws its bytes each time, the strip only its rows.
//   hexlark_strip_bench [ROUNDS]
// Prints the medians of a repaint, the median of the rounds' ratios, and the strip's own
// paint beside a repaint without it; exits 1 when the strip adds more than 5%.

#include "app/DumpClient.h"
#include "bench/BenchSession.h"
#include "core/CommandIds.h"
#include "view/DumpWindow.h"
#include "view/OverviewStripView.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr double Goal = 1.05;
constexpr int RepaintsPerRound = 200;

// Seconds a repaint, Page Down and the whole window drawn again, over many of them.
double Repaints(DumpWindow& w) {
    const auto start = BenchClock::now();
    for (int k = 0; k < RepaintsPerRound; ++k) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(&w, &press);
        w.repaint();
    }
    return SecondsSince(start) / RepaintsPerRound;
}

} // namespace

int main(int argc, char** argv) {
    BenchProgram bench(argc, argv, 9);
    DumpFrame& frame = bench.Frame;
    const BenchFolder work;
    const std::string path = work / "sparse-100g";
    constexpr Long Size = Long{100} << 30;
    {
        std::ofstream out(path, std::ios::binary);
    }
    if (truncate(path.c_str(), Size) != 0)
        return 2;
    DumpWindow* w = frame.OpenDumpWindow(path);
    if (!w)
        return 2;
    w->parentWidget()->showMaximized();
    std::vector<OffsetRun> matches, differences;
    for (Long k = 0; k < 1'000'000; ++k)
        matches.push_back({k * (Size / 1'000'000), k * (Size / 1'000'000) + 4});
    for (Long k = 0; k < 1000; ++k)
        differences.push_back({k * (Size / 1000) + 500, k * (Size / 1000) + 600});
    w->SetStripMatches(matches);
    w->SetStripDifferences(differences);
    QApplication::processEvents();
    const auto strip = [&](bool on) {
        if (frame.Options().OverviewStrip != on)
            frame.Command(CM_OVERVIEWSTRIP);
        QApplication::processEvents();
    };
    // The strip narrows the dump by its width: the frame is as wide as leaves the dump the
    // same columns either way, so that the two repaints draw the same bytes.
    int bytesPerLine[2] = {0, 0};
    for (int width = 1920; width > 1700; width -= 4) {
        frame.resize(width, 1080);
        for (const bool withStrip : {false, true}) {
            strip(withStrip);
            bytesPerLine[withStrip] = w->State().BytesPerLine;
        }
        if (bytesPerLine[0] == bytesPerLine[1])
            break;
    }
    std::vector<double> off, on, ratios, alone;
    for (int r = 0; r < bench.Rounds; ++r) {
        double t[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const bool withStrip = (k + r) % 2 == 1;
            strip(withStrip);
            t[withStrip] = Repaints(*w);
        }
        off.push_back(t[0]);
        on.push_back(t[1]);
        ratios.push_back(t[1] / t[0]);
        // The strip's own paint, beside the window's whole repaint without it.
        const auto start = BenchClock::now();
        for (int k = 0; k < RepaintsPerRound; ++k)
            w->Strip()->repaint();
        alone.push_back(SecondsSince(start) / RepaintsPerRound / t[0]);
    }
    const double ratio = Median(ratios);
    const double share = Median(alone);
    std::printf("\nA repaint of a maximized dump window, %d bytes a line either way (%dx%d with "
                "the strip), %d rounds of %d:\n"
                "strip off %.3f ms, strip on %.3f ms, ratio %.3f; the strip's own paint %.1f%% of "
                "a repaint without it (goal %.0f%%): %s\n",
                bytesPerLine[1], w->viewport()->width(), w->viewport()->height(), bench.Rounds,
                RepaintsPerRound, 1000 * Median(off), 1000 * Median(on), ratio, 100 * share,
                100 * (Goal - 1), ratio <= Goal && share <= Goal - 1 ? "ok" : "MISSED");
    return ratio <= Goal && share <= Goal - 1 ? 0 : 1;
}
