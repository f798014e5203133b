#include "cli/Utf8DumpFormatter.h"
#include "encoding/TextDecoder.h"
#include "view/DumpLine.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// Must stay a multiple of 16 and of every chunk size below, as the loops pass full lengths and
// would read past the end otherwise.
constexpr std::size_t Bytes = 1 << 20;

std::vector<std::uint8_t> RandomBytes() {
    std::mt19937 rng(9);
    std::vector<std::uint8_t> bytes(Bytes);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(rng());
    return bytes;
}

LineFormat Sixteen() {
    LineFormat f;
    f.BytesPerLine = 16;
    f.HexOffsets = true;
    f.OffsetDigits = 8;
    return f;
}

// The window's line formatter, line by line.
void BM_DumpLineFormatter(benchmark::State& state) {
    const auto bytes = RandomBytes();
    const DumpLineFormatter formatter(Sixteen());
    std::vector<char> line(static_cast<std::size_t>(Sixteen().LineChars()));
    for (auto _ : state) {
        for (std::size_t at = 0; at < bytes.size(); at += 16) {
            formatter.FormatLine(line.data(), static_cast<Long>(at), bytes.data() + at, 16);
            benchmark::DoNotOptimize(line.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// hexlark-cli's dump: whole lines as UTF-8 into one buffer.
void BM_Utf8DumpFormatter(benchmark::State& state) {
    const auto bytes = RandomBytes();
    const Utf8DumpFormatter formatter(Sixteen(), state.range(0) ? AnsiCharSet() : OemCharSet());
    // As the program does it: a chunk at a time into a buffer that stays in the cache.
    const std::size_t chunk = state.range(1);
    // Room for the longest output of a full chunk: 4096 bytes make 256 lines of MaxLineBytes each.
    std::vector<char> out(chunk / 16 * formatter.MaxLineBytes());
    for (auto _ : state) {
        for (std::size_t at = 0; at < bytes.size(); at += chunk) {
            benchmark::DoNotOptimize(
                formatter.FormatLines(out.data(), static_cast<Long>(at), bytes.data() + at, chunk));
            // Makes the compiler treat the text in out as read, so the writes to it are kept.
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Japanese prose with ASCII words, about one character in four ASCII, in the encoding.
std::vector<std::uint8_t> Prose(const TextDecoder& encoding) {
    const std::u32string words[] = {
        U"日本語のテキストを表示します。", U"ファイルの内容", U" hexlark ", U"文字コード",
        U"は", U"を", U"UTF-8 ", U"と", U"Shift_JIS", U"、", U"変換", U"\n", U"漢字とかな",
        U" file ", U"東京都", U"プログラム",
    };
    std::mt19937 rng(31);
    std::u32string text;
    while (text.size() < Bytes / 2)
        text += words[rng() % std::size(words)];
    std::string bytes;
    char32_t bad = 0;
    encoding.Encode(text, bytes, bad);
    bytes.resize(Bytes);
    return {bytes.begin(), bytes.end()};
}

// This program's own file, repeated as far as it takes: a real binary.
std::vector<std::uint8_t> OwnBinary() {
    std::vector<std::uint8_t> bytes(Bytes);
    std::FILE* f = std::fopen("/proc/self/exe", "rb");
    const std::size_t got = f ? std::fread(bytes.data(), 1, bytes.size(), f) : 0;
    if (f)
        std::fclose(f);
    if (got == 0)
        std::abort();
    for (std::size_t at = got; at < bytes.size(); ++at)
        bytes[at] = bytes[at - got];
    return bytes;
}

// hexlark-cli's dump --encoding beside the plain dump of the same bytes, a 256 KiB piece
// at a time as the program reads them: arg 0 is the data (0 random bytes, 1 prose, 2 a
// real binary), arg 1 the column (0 the font's set, 1 UTF-8, 2 Shift_JIS, 3 UTF-16LE).
void BM_Utf8DumpFormatterDecoded(benchmark::State& state) {
    const char* names[] = {"", "UTF-8", "SHIFT_JIS", "UTF-16LE"};
    const auto decoder = TextDecoder::Open(names[state.range(1)]);
    const auto encoding = decoder ? TextDecoder::Open(names[state.range(1)]) : TextDecoder::Open("UTF-8");
    const auto bytes = state.range(0) == 2 ? OwnBinary() : state.range(0) ? Prose(*encoding) : RandomBytes();
    const Utf8DumpFormatter formatter(Sixteen(), AnsiCharSet(), decoder.get());
    constexpr std::size_t chunk = 1 << 18;
    const auto margin = static_cast<std::size_t>(formatter.Margin());
    std::vector<char> out(chunk / 16 * formatter.MaxLineBytes());
    for (auto _ : state) {
        for (std::size_t at = 0; at < bytes.size(); at += chunk) {
            const std::size_t before = std::min(at, margin);
            const std::size_t size = before + chunk + std::min(margin, bytes.size() - at - chunk);
            benchmark::DoNotOptimize(formatter.FormatLines(out.data(), static_cast<Long>(at),
                                                           bytes.data() + at - before, size, before, chunk));
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

} // namespace

BENCHMARK(BM_DumpLineFormatter);
BENCHMARK(BM_Utf8DumpFormatter)
    ->ArgNames({"ansi", "chunk"})
    ->ArgsProduct({{1, 0}, {1 << 12, 1 << 15, 1 << 20}});
BENCHMARK(BM_Utf8DumpFormatterDecoded)
    ->ArgNames({"data", "encoding"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}});
