/*
 * Measures the throughput of PatternScanner, forward and backward, with and without a fold table,
 * beside a plain Horspool search, and of FoldCase alone. Each search benchmark builds its block
 * and pattern before the timed loop and then searches that same block in every iteration. The
 * registrations at the end supply the pattern length and the kind of data, which the benchmarks
 * read back as range(0) and range(1).
 */
#include "core/BlockRead.h"
#include "search/PatternScan.h"
#include "search/PatternScanner.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One block of random bytes (data 0) or of this program's own code and data (data 1).
Bytes TestBlock(int data) {
    Bytes block(static_cast<std::size_t>(BlockSize));
    if (data == 0) {
        // The fixed seed gives the same bytes in every run, so results can be compared between
        // runs.
        std::mt19937 rng(7);
        for (auto& b : block)
            b = static_cast<std::uint8_t>(rng());
        return block;
    }
    std::ifstream self("/proc/self/exe", std::ios::binary);
    const Bytes all{std::istreambuf_iterator<char>(self), std::istreambuf_iterator<char>()};
    // A file of more than four blocks is read from a quarter of the way in, which leaves over
    // three blocks and never wraps. A smaller one starts at 0 and repeats to fill the block; an
    // empty one gives zeros, which also avoids a modulo by zero.
    const std::size_t from = all.size() > 4 * block.size() ? all.size() / 4 : 0;
    for (std::size_t k = 0; k < block.size(); ++k)
        block[k] = all.empty() ? 0 : all[(from + k) % all.size()];
    return block;
}

// Letters and digits that neither block holds in this order.
Bytes Absent(int m) {
    const char* text = "Qz7xKp9m2LwR4vT8aB3cD5eF6gH1jN0y";
    // The text has 32 characters, so m must be from 0 to 32; shorter patterns are prefixes of the
    // longer ones.
    return Bytes(text, text + m);
}

// The Boyer-Moore-Horspool search, byte by byte, with its skip table built per block as
// the window's search first did: the reference the scanner is measured against.
int Horspool(const std::uint8_t* pattern, int m, const std::uint8_t* block, int n) {
    // An empty pattern would make m - 1 a negative index below.
    if (m == 0 || n < m)
        return -1;
    // The entries are single bytes, so a shift, and with it m, can be at most 255.
    std::uint8_t skip[256];
    std::fill(std::begin(skip), std::end(skip), static_cast<std::uint8_t>(m));
    // Later positions overwrite earlier ones, keeping the shortest shift: "abcab" gives a = 1, b =
    // 3, c = 2 and 5 for other bytes. The last byte is left out, as its distance would be 0.
    for (int i = 0; i + 1 < m; ++i)
        skip[pattern[i]] = static_cast<std::uint8_t>(m - 1 - i);
    // Zero now marks a window whose last byte matches; s keeps the real shift for when the full
    // comparison fails, 3 in "abcab".
    const int s = skip[pattern[m - 1]];
    skip[pattern[m - 1]] = 0;
    for (int w = 0; w <= n - m;) {
        const int k = skip[block[w + m - 1]];
        if (k != 0)
            w += k;
        else if (std::memcmp(block + w, pattern, static_cast<std::size_t>(m)) == 0)
            return w;
        else
            w += s;
    }
    return -1;
}

// range(0): pattern length; range(1): the data of TestBlock.
void Scan(benchmark::State& state, bool backward, bool folded) {
    const auto block = TestBlock(static_cast<int>(state.range(1)));
    const auto pattern = Absent(static_cast<int>(state.range(0)));
    const int m = static_cast<int>(pattern.size()), n = static_cast<int>(block.size());
    // A search makes its scanner once and uses it on every block.
    const PatternScanner scanner(pattern.data(), m, folded ? &FoldTableFor(true) : nullptr);
    for (auto _ : state) {
        const int r =
            backward ? scanner.Backward(block.data(), n) : scanner.Forward(block.data(), n);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * n);
}

void BM_ScanForward(benchmark::State& state) {
    Scan(state, false, false);
}
void BM_ScanBackward(benchmark::State& state) {
    Scan(state, true, false);
}
void BM_ScanForwardIgnoringCase(benchmark::State& state) {
    Scan(state, false, true);
}
void BM_ScanBackwardIgnoringCase(benchmark::State& state) {
    Scan(state, true, true);
}

void BM_Horspool(benchmark::State& state) {
    const auto block = TestBlock(static_cast<int>(state.range(1)));
    const auto pattern = Absent(static_cast<int>(state.range(0)));
    const int m = static_cast<int>(pattern.size()), n = static_cast<int>(block.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(Horspool(pattern.data(), m, block.data(), n));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * n);
}

void BM_FoldCaseAnsi(benchmark::State& state) {
    auto block = TestBlock(0);
    for (auto _ : state) {
        // Every iteration gets the same buffer, so later ones work on what earlier ones left
        // there.
        FoldCase(block.data(), block.size(), true);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
}

} // namespace

// The first list becomes range(0) and the second range(1), giving eight runs here.
BENCHMARK(BM_ScanForward)->ArgsProduct({{1, 4, 16, 32}, {0, 1}})->ArgNames({"m", "data"});
BENCHMARK(BM_Horspool)->ArgsProduct({{1, 4, 16, 32}, {0, 1}})->ArgNames({"m", "data"});
BENCHMARK(BM_ScanBackward)->ArgsProduct({{4, 16}, {0, 1}})->ArgNames({"m", "data"});
BENCHMARK(BM_ScanForwardIgnoringCase)->ArgsProduct({{4, 16}, {0, 1}})->ArgNames({"m", "data"});
BENCHMARK(BM_ScanBackwardIgnoringCase)->ArgsProduct({{4, 16}, {0, 1}})->ArgNames({"m", "data"});
BENCHMARK(BM_FoldCaseAnsi);
