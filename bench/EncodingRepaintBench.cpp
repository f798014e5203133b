// Repainting a maximized 1920x1080 dump window on text in a text encoding, beside the same
// repaint in the font's own set: through a canvas that draws nothing, which leaves the
// engine's work (reading, decoding, formatting), and through the screen canvas into an
// image, as the window paints, glyphs of the fallback faces included.
//
// The file is Japanese prose with ASCII words in it, as a program's messages or a web page
// are: arg 0 paints it in the font's set, 1 in UTF-8 and 2 the same text in Shift_JIS, each
// in a file of its own.

#include "encoding/TextDecoder.h"
#include "platform/ScreenCanvas.h"
#include "platform/ScreenFonts.h"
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
    void DrawCells(int, int, std::u32string_view cells) override {
        benchmark::DoNotOptimize(cells.data());
    }
    void FillRect(int, int, int, int, Colours) override {}
    void Line(int, int, int, int) override {}
};

// Japanese sentences and ASCII words, about one in four characters ASCII.
std::u32string Prose() {
    const std::u32string words[] = {
        U"日本語のテキストを表示します。", U"ファイルの内容", U" hexlark ", U"文字コード",
        U"は", U"を", U"UTF-8 ", U"と", U"Shift_JIS", U"、", U"変換", U"\n", U"漢字とかな",
        U" file ", U"東京都", U"プログラム",
    };
    std::u32string text;
    unsigned seed = 1;
    while (text.size() < (1u << 19)) {
        seed = seed * 1103515245 + 12345;
        text += words[(seed >> 16) % std::size(words)];
    }
    return text;
}

struct Scene {
    std::string Path;
    std::unique_ptr<TextDecoder> Decoder;
    DumpState W;
    PaintRequest Request;

    Scene(int mode, const TextMetrics& metrics) {
        const char* name = mode == 2 ? "SHIFT_JIS" : "UTF-8";
        const auto encoder = TextDecoder::Open(name);
        std::string content;
        char32_t bad = 0;
        if (!encoder || !encoder->Encode(Prose(), content, bad))
            std::abort();
        Path = "/tmp/hexlark-bench-encoding-" + std::to_string(mode) + "-" + std::to_string(getpid());
        const int fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 ||
            write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
            std::abort();
        ::close(fd);
        if (mode != 0)
            Decoder = TextDecoder::Open(name);
        W.FileName = Path;
        W.FileSize = static_cast<Long>(content.size());
        W.FileReady = true;
        Request.Metrics = metrics;
        Request.Layout = {1920, 1080, 17, true, true};
        Request.PaintBottom = Request.ClientBottom = 1080;
        Request.Decoder = Decoder.get();
        MeasureFont(W, metrics);
        Layout(W, Request.Layout);
        W.TopOffset = W.FileSize / 2 + 1; // lines that start inside characters
        ClampTop(W);
        W.TopOffset = W.TopLine * W.BytesPerLine;
        W.MarkOffset = W.TopOffset + 100;
        W.MarkLength = 64;
    }
    ~Scene() { std::remove(Path.c_str()); }

    void Paint(benchmark::State& state, Canvas& canvas) {
        if (PaintDump(W, canvas, Request) != PaintResult::Painted)
            state.SkipWithError("paint failed");
    }
};

void EngineRepaintEncoded(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), {8, 16, 0x20, 0xFF});
    NullCanvas canvas;
    for (auto _ : state)
        scene.Paint(state, canvas);
}
BENCHMARK(EngineRepaintEncoded)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void ScreenRepaintEncoded(benchmark::State& state) {
    const ScreenFonts fonts;
    Scene scene(static_cast<int>(state.range(0)), fonts.Metrics(FontHandle::System));
    QImage image(1920, 1080, QImage::Format_RGB32);
    const QPalette palette = QApplication::palette();
    for (auto _ : state) {
        QPainter painter(&image);
        ScreenCanvas canvas(painter, fonts, palette.color(QPalette::Text),
                            palette.color(QPalette::Base));
        scene.Paint(state, canvas);
    }
}
BENCHMARK(ScreenRepaintEncoded)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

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
