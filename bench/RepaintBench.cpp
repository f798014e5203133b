// One full repaint of a 1920x1080 dump window, on a 100 MiB and a 100 GiB file: the cost
// depends on the window, not on the file. The same repaint with Highlight Changes on, with
// nothing changed and with changed bytes held on the screen. Also the line formatter's
// throughput.

#include "core/File.h"
#include "view/ChangeTracker.h"
#include "view/DumpLine.h"
#include "view/DumpPaint.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class NullCanvas : public Canvas {
public:
    void SelectFont(FontHandle) override {}
    void SetColours(Colours) override {}
    void TextOut(int, int, std::string_view bytes) override {
        benchmark::DoNotOptimize(bytes.data());
    }
    void DrawCells(int, int, std::u32string_view cells) override {
        benchmark::DoNotOptimize(cells.data());
    }
    void FillRect(int, int, int, int, Colours) override {}
    void Line(int, int, int, int) override {}
};

std::string SparseFile(Long size) {
    std::string path =
        "/tmp/hexlark-bench-" + std::to_string(size) + "-" + std::to_string(getpid());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ftruncate(fd, size) != 0)
        std::abort();
    // Some data in the middle, where the window looks.
    std::vector<char> data(1 << 20);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 131);
    if (pwrite(fd, data.data(), data.size(), size / 2) != static_cast<ssize_t>(data.size()))
        std::abort();
    ::close(fd);
    return path;
}

// A maximized window in the middle of the file, with 64 bytes highlighted.
struct Maximized {
    DumpState W;
    PaintRequest Request;

    Maximized(const std::string& path, Long size) {
        const TextMetrics metrics{8, 16, 0x20, 0xFF};
        W.FileName = path;
        W.FileSize = size;
        W.FileReady = true;
        Request.Metrics = metrics;
        Request.Layout = {1920, 1080, 17, true, true};
        Request.PaintBottom = Request.ClientBottom = 1080;
        MeasureFont(W, metrics);
        Layout(W, Request.Layout);
        W.TopOffset = size / 2;
        ClampTop(W);
        W.TopOffset = W.TopLine * W.BytesPerLine;
        W.MarkOffset = size / 2 + 100;
        W.MarkLength = 64;
    }
};

void FullRepaint(benchmark::State& state) {
    const Long size = state.range(0) << 20;
    const std::string path = SparseFile(size);
    Maximized m(path, size);
    NullCanvas canvas;
    for (auto _ : state)
        if (PaintDump(m.W, canvas, m.Request) != PaintResult::Painted)
            state.SkipWithError("paint failed");
    state.counters["bytes_per_paint"] = static_cast<double>(m.W.Rows) * m.W.BytesPerLine;
    std::remove(path.c_str());
}
BENCHMARK(FullRepaint)->Arg(100)->Arg(100 << 10)->Unit(benchmark::kMicrosecond);

// The repaint as Auto-Refresh makes it: Highlight Changes off, on with nothing changed
// (on the system's clock, as the window reads it), on with the 64 bytes after the
// highlight changed and held, and on with every byte of the screen changed and held, as
// after the view followed a file grown by a screen or more. For the held bytes the clock
// stands still, so the hold never ends. Run them with repetitions and random
// interleaving, so that a busy machine slows them alike.
enum class WatchMode { Off, Unchanged, Held, AllHeld };

void Overwrite(const std::string& path, Long offset, std::size_t count) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    const std::vector<char> changed(count, 'C');
    if (fd < 0 || pwrite(fd, changed.data(), count, offset) != static_cast<ssize_t>(count))
        std::abort();
    ::close(fd);
}

void RepaintWatching(benchmark::State& state) {
    const Long size = Long{100} << 20;
    const std::string path = SparseFile(size);
    const auto mode = static_cast<WatchMode>(state.range(0));
    Maximized m(path, size);
    const WatchTime now = SystemWatchTime();
    ChangeTracker tracker =
        mode == WatchMode::Unchanged ? ChangeTracker() : ChangeTracker([now] { return now; });
    if (mode != WatchMode::Off)
        m.Request.Changes = &tracker;
    NullCanvas canvas;
    PaintDump(m.W, canvas, m.Request);
    const Long top = m.W.TopLine * m.W.BytesPerLine;
    if (mode == WatchMode::Held)
        Overwrite(path, m.W.MarkOffset + m.W.MarkLength, 64);
    if (mode == WatchMode::AllHeld)
        Overwrite(path, top, static_cast<std::size_t>(m.W.Rows) * m.W.BytesPerLine);
    PaintDump(m.W, canvas, m.Request);
    for (auto _ : state)
        if (PaintDump(m.W, canvas, m.Request) != PaintResult::Painted)
            state.SkipWithError("paint failed");
    state.counters["changed_bytes"] = static_cast<double>(tracker.Last().Bytes);
    std::remove(path.c_str());
}
BENCHMARK(RepaintWatching)
    ->DenseRange(static_cast<int>(WatchMode::Off), static_cast<int>(WatchMode::AllHeld))
    ->Unit(benchmark::kMicrosecond);

void LineFormatter(benchmark::State& state) {
    LineFormat format;
    format.BytesPerLine = static_cast<int>(state.range(0));
    format.OffsetDigits = 8;
    format.HexOffsets = true;
    const DumpLineFormatter formatter(format);
    std::vector<std::uint8_t> bytes(1 << 20);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    std::vector<char> line(static_cast<std::size_t>(format.LineChars()));
    for (auto _ : state) {
        for (std::size_t at = 0; at + format.BytesPerLine <= bytes.size();
             at += format.BytesPerLine) {
            formatter.FormatLine(line.data(), static_cast<Long>(at), &bytes[at],
                                 format.BytesPerLine);
            benchmark::DoNotOptimize(line.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(LineFormatter)->Arg(16)->Arg(32);

} // namespace

BENCHMARK_MAIN();
