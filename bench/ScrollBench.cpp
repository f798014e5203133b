// Holding Page Down on a maximized window: every step moves one page and repaints it from
// the file, which is opened, read and closed again each time. The time of a step must not
// depend on how large the file is.

#include "tests/TempDir.h"
#include "view/DumpLayout.h"
#include "view/DumpPaint.h"
#include "view/DumpScroll.h"

#include <benchmark/benchmark.h>

namespace {

// A full-HD client area in the Courier font's 7 x 12 cells.
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
constexpr TextMetrics Courier{7, 12, 0x20, 0xFF};

// Draws nothing, but counts what it is given so that the formatting is not optimised away.
class NullCanvas : public Canvas {
public:
    void SelectFont(FontHandle) override {}
    void SetColours(Colours) override {}
    void TextOut(int, int, std::string_view bytes) override { Chars += bytes.size(); }
    void DrawCells(int, int, std::u32string_view cells) override {
        benchmark::DoNotOptimize(cells.data());
    }
    void FillRect(int, int, int, int, Colours) override {}
    void Line(int, int, int, int) override {}

    std::size_t Chars = 0;
};

// A window on a sparse file of the given size, its view in the middle of the file, so that
// the offsets of the large file are far beyond 32 bits.
DumpState MaximizedWindow(const std::string& path, Long size, const PaintRequest& request) {
    DumpState w;
    w.FileName = path;
    w.FileSize = size;
    w.FileReady = true;
    w.FixedDisk = true;
    MeasureFont(w, request.Metrics);
    Layout(w, request.Layout);
    w.MarkOffset = size / 2;
    ShowMark(w);
    return w;
}

void HoldPageDown(benchmark::State& state, Long size) {
    const TempDir dir;
    PaintRequest request;
    request.PaintBottom = request.ClientBottom = ScreenHeight;
    request.Metrics = Courier;
    request.Layout = {ScreenWidth, ScreenHeight, 17, true, false};
    DumpState w = MaximizedWindow(dir.Sparse("sparse.bin", size), size, request);
    NullCanvas canvas;
    for (auto _ : state) {
        // At the end the key would do nothing; start over so that every step pages.
        if (w.TopLine == LastTop(w))
            ScrollAction(w, ScrollMove::Top, 0);
        ScrollAction(w, ScrollMove::PageDown, 0);
        if (PaintDump(w, canvas, request) != PaintResult::Painted) {
            state.SkipWithError("the paint did not draw");
            break;
        }
    }
    benchmark::DoNotOptimize(canvas.Chars);
    state.counters["bytes_per_step"] = static_cast<double>(Long{w.Rows} * w.BytesPerLine);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * w.Rows *
                            w.BytesPerLine);
}

} // namespace

BENCHMARK_CAPTURE(HoldPageDown, 100MiB, Long{100} << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HoldPageDown, 100GiB, Long{100} << 30)->Unit(benchmark::kMicrosecond);
