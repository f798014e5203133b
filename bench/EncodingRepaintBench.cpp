// Repainting a maximized 1920x1080 dump window in a text encoding, beside the same repaint
// in the font's own set: through a canvas that draws nothing, which leaves the engine's work
// (reading, decoding, formatting), and through the screen canvas into an image, as the
// window paints, glyphs of the fallback faces included.
//
// Arg 0 is the data: 0 Japanese prose with ASCII words in it, as a program's messages or a
// web page are, written in the encoding shown (in UTF-8 for the font's set); 1 the machine's
// own programs and libraries; 2 random bytes. Arg 1 is the column: 0 the font's set, 1
// UTF-8, 2 Shift_JIS, 3 UTF-16LE.

#include "bench/BenchSession.h"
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
#include <memory>
#include <string>

namespace {

constexpr const char* Encodings[] = {"", "UTF-8", "SHIFT_JIS", "UTF-16LE"};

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

// The files of the benchmark, made once.
class Files {
public:
    Files() {
        const std::u32string prose = Prose();
        for (int mode = 1; mode < 4; ++mode) {
            const auto encoder = TextDecoder::Open(Encodings[mode]);
            std::string bytes;
            char32_t bad = 0;
            if (!encoder || !encoder->Encode(prose, bytes, bad))
                std::abort();
            std::ofstream(Folder / ProseName(mode), std::ios::binary) << bytes;
        }
        WriteBinaries(Folder / "binaries", 4 * BenchMiB);
        WriteRandom(Folder / "random", 4 * BenchMiB, 31);
    }
    std::string Path(int data, int mode) const {
        return data == 0 ? Folder / ProseName(mode == 0 ? 1 : mode) : Folder / (data == 1 ? "binaries" : "random");
    }

private:
    static const char* ProseName(int mode) {
        const char* names[] = {"", "prose-utf8", "prose-sjis", "prose-utf16le"};
        return names[mode];
    }
    BenchFolder Folder;
};

const Files* Made = nullptr;
// Made once for the whole run, as the program makes them: the glyphs found for the
// characters drawn stay found.
const ScreenFonts* Fonts = nullptr;

struct Scene {
    std::unique_ptr<TextDecoder> Decoder;
    DumpState W;
    PaintRequest Request;

    Scene(const benchmark::State& state, const TextMetrics& metrics) {
        const int mode = static_cast<int>(state.range(1));
        if (mode != 0)
            Decoder = TextDecoder::Open(Encodings[mode]);
        W.FileName = Made->Path(static_cast<int>(state.range(0)), mode);
        W.FileSize = static_cast<Long>(std::filesystem::file_size(W.FileName));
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

    void Paint(benchmark::State& state, Canvas& canvas) {
        if (PaintDump(W, canvas, Request) != PaintResult::Painted)
            state.SkipWithError("paint failed");
    }
};

void EngineRepaintEncoded(benchmark::State& state) {
    Scene scene(state, {8, 16, 0x20, 0xFF});
    NullCanvas canvas;
    for (auto _ : state)
        scene.Paint(state, canvas);
}
BENCHMARK(EngineRepaintEncoded)
    ->ArgNames({"data", "column"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

void ScreenRepaintEncoded(benchmark::State& state) {
    const ScreenFonts& fonts = *Fonts;
    Scene scene(state, fonts.Metrics(FontHandle::System));
    QImage image(1920, 1080, QImage::Format_RGB32);
    const QPalette palette = QApplication::palette();
    for (auto _ : state) {
        QPainter painter(&image);
        ScreenCanvas canvas(painter, fonts, palette.color(QPalette::Text),
                            palette.color(QPalette::Base));
        scene.Paint(state, canvas);
    }
}
BENCHMARK(ScreenRepaintEncoded)
    ->ArgNames({"data", "column"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const BenchSession session;
    BenchSession::KeepOnlyQtErrors();
    QApplication app(argc, argv);
    const Files files;
    Made = &files;
    const ScreenFonts fonts;
    Fonts = &fonts;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
