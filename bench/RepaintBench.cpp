// One full repaint of a 1920x1080 dump window, on a 100 MiB and a 100 GiB file: the cost
// depends on the window, not on the file. Also the line formatter's throughput.

#include "core/File.h"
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

void FullRepaint(benchmark::State& state) {
    const Long size = state.range(0) << 20;
    const std::string path = SparseFile(size);
    const TextMetrics metrics{8, 16, 0x20, 0xFF};
    DumpState w;
    w.FileName = path;
    w.FileSize = size;
    w.FileReady = true;
    PaintRequest request;
    request.Metrics = metrics;
    request.Layout = {1920, 1080, 17, true, true};
    request.PaintBottom = request.ClientBottom = 1080;
    MeasureFont(w, metrics);
    Layout(w, request.Layout);
    w.TopOffset = size / 2;
    ClampTop(w);
    w.TopOffset = w.TopLine * w.BytesPerLine;
    w.MarkOffset = size / 2 + 100;
    w.MarkLength = 64;
    NullCanvas canvas;
    for (auto _ : state)
        if (PaintDump(w, canvas, request) != PaintResult::Painted)
            state.SkipWithError("paint failed");
    state.counters["bytes_per_paint"] = static_cast<double>(w.Rows) * w.BytesPerLine;
    std::remove(path.c_str());
}
BENCHMARK(FullRepaint)->Arg(100)->Arg(100 << 10)->Unit(benchmark::kMicrosecond);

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
