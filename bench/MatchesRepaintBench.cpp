// Repainting a maximized 1920x1080 dump window on a screen full of matches, with every
// match highlighted and without: through a canvas that draws nothing, which leaves the
// engine's own work, and through the screen canvas into an image, as the window paints.
//
// The file is one word over and over, the view in its middle, and the word without its
// last character is the pattern: every line holds matches, some across its edges. Arg 0
// paints without the matches, 1 with them, for a short word (a match every 4 bytes) and a
// long one (every 21).

#include "platform/ScreenCanvas.h"
#include "platform/ScreenFonts.h"
#include "search/PatternMatcher.h"
#include "view/DumpPaint.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class NullCanvas : public Canvas {
public:
    void SelectFont(FontHandle) override {}
    void SetColours(Colours) override {}
    void TextOut(int, int, std::string_view bytes) override {
        benchmark::DoNotOptimize(bytes.data());
    }
    // One pass for a line and its spans, as the screen canvas draws it.
    void TextOutSpans(int, int, std::string_view bytes, std::span<const CellSpan> spans,
                      int) override {
        benchmark::DoNotOptimize(bytes.data());
        benchmark::DoNotOptimize(spans.data());
    }
    void DrawCells(int, int, std::u32string_view cells) override {
        benchmark::DoNotOptimize(cells.data());
    }
    void FillRect(int, int, int, int, Colours) override {}
    void Line(int, int, int, int) override {}
};

struct Scene {
    std::string Path;
    DumpState W;
    PaintRequest Request;
    std::unique_ptr<PatternMatcher> Matcher;

    Scene(const std::string& word, const TextMetrics& metrics, bool highlight) {
        Path = "/tmp/hexlark-bench-matches-" + std::to_string(getpid());
        std::string content;
        while (content.size() < (1 << 20))
            content += word;
        const int fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 ||
            write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
            std::abort();
        ::close(fd);
        const std::string pattern = word.substr(0, word.size() - 1);
        Matcher = std::make_unique<PatternMatcher>(
            std::vector<std::uint8_t>(pattern.begin(), pattern.end()), true, true);
        W.FileName = Path;
        W.FileSize = static_cast<Long>(content.size());
        W.FileReady = true;
        Request.Metrics = metrics;
        Request.Layout = {1920, 1080, 17, true, true};
        Request.PaintBottom = Request.ClientBottom = 1080;
        Request.Matches = highlight ? Matcher.get() : nullptr;
        MeasureFont(W, metrics);
        Layout(W, Request.Layout);
        W.TopOffset = W.FileSize / 2;
        ClampTop(W);
        W.TopOffset = W.TopLine * W.BytesPerLine;
        // The found match, as Find leaves it.
        W.MarkOffset = W.TopOffset + 100 - 100 % static_cast<Long>(word.size());
        W.MarkLength = static_cast<Long>(pattern.size());
    }
    ~Scene() { std::remove(Path.c_str()); }

    void Paint(benchmark::State& state, Canvas& canvas) {
        if (PaintDump(W, canvas, Request) != PaintResult::Painted)
            state.SkipWithError("paint failed");
    }
};

std::string Word(const benchmark::State& state) {
    return state.range(1) == 0 ? "fox " : "Hexlark, the viewer; ";
}

void EngineRepaint(benchmark::State& state) {
    Scene scene(Word(state), {8, 16, 0x20, 0xFF}, state.range(0) != 0);
    NullCanvas canvas;
    for (auto _ : state)
        scene.Paint(state, canvas);
}
BENCHMARK(EngineRepaint)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

void ScreenRepaint(benchmark::State& state) {
    const ScreenFonts fonts;
    Scene scene(Word(state), fonts.Metrics(FontHandle::System), state.range(0) != 0);
    QImage image(1920, 1080, QImage::Format_RGB32);
    const QPalette palette = QApplication::palette();
    for (auto _ : state) {
        QPainter painter(&image);
        ScreenCanvas canvas(painter, fonts, palette.color(QPalette::Text),
                            palette.color(QPalette::Base));
        canvas.SetMatchColour(
            SoftHighlight(palette.color(QPalette::Highlight), palette.color(QPalette::Base)));
        scene.Paint(state, canvas);
    }
}
BENCHMARK(ScreenRepaint)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
