#include "search/BlockRead.h"
#include "search/PatternScan.h"
#include "search/PatternScanner.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

// Random bytes without "q", so that no pattern below is found and the whole block is
// scanned.
std::vector<std::uint8_t> RandomBlock() {
    std::mt19937 rng(7);
    std::vector<std::uint8_t> block(static_cast<std::size_t>(BlockSize));
    for (auto& b : block)
        b = static_cast<std::uint8_t>(rng());
    for (auto& b : block)
        if (b == 'q' || b == 'Q')
            b = 'z';
    return block;
}

// A pattern that begins with "q".
std::vector<std::uint8_t> Absent(int m) {
    std::vector<std::uint8_t> p(static_cast<std::size_t>(m));
    for (int k = 0; k < m; ++k)
        p[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>("qz7xkp9m2lwr4vt8"[k % 16]);
    return p;
}

void Scan(benchmark::State& state, bool backward, bool folded) {
    const auto block = RandomBlock();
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

void BM_FoldCaseAnsi(benchmark::State& state) {
    auto block = RandomBlock();
    for (auto _ : state) {
        FoldCase(block.data(), block.size(), true);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
}

} // namespace

BENCHMARK(BM_ScanForward)->Arg(1)->Arg(4)->Arg(16)->Arg(32);
BENCHMARK(BM_ScanBackward)->Arg(4)->Arg(16);
BENCHMARK(BM_ScanForwardIgnoringCase)->Arg(4)->Arg(16);
BENCHMARK(BM_ScanBackwardIgnoringCase)->Arg(4)->Arg(16);
BENCHMARK(BM_FoldCaseAnsi);
