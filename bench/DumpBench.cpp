/*
 * Compares two ways of turning the same 1 MiB of random bytes into 16-byte dump lines: one line
 * per call, and many lines per call as UTF-8. Both use the layout from Sixteen and count input
 * bytes, not text written, so their throughputs can be set side by side.
 */
#include "cli/Utf8DumpFormatter.h"
#include "view/DumpLine.h"

#include <benchmark/benchmark.h>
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

} // namespace

BENCHMARK(BM_DumpLineFormatter);
// Six runs, both character sets with each chunk size; the largest formats all the data in one
// call.
BENCHMARK(BM_Utf8DumpFormatter)
    ->ArgNames({"ansi", "chunk"})
    ->ArgsProduct({{1, 0}, {1 << 12, 1 << 15, 1 << 20}});
