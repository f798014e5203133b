/*
 * Times the search for the point where two blocks agree again after a difference, and the scan of
 * a run of equal bytes, with Google Benchmark. The resync benchmarks take two arguments, the range
 * R and a kind of data, and build their blocks from them before the timed loop, so only the search
 * is measured. FindResync and the two searches behind it get identical blocks for the same
 * arguments, which lets their rows be compared directly.
 */
#include "compare/DiffEngine.h"
#include "compare/ResyncSearch.h"
#include "core/BlockRead.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The values travel as the integer second argument, and AllData counts from 0 to Shifted, so
// Shifted has to stay last: a kind added after it would never run.
enum class Data { Random, AllAgree, Binary, Periodic, Shifted };

// Every kind of data, as the benchmark's arguments.
const std::vector<std::int64_t> AllData =
    benchmark::CreateDenseRange(0, static_cast<int>(Data::Shifted), 1);

// Two blocks that begin at a difference. AllAgree, Binary and Periodic are the hard cases
// for the pair-by-pair definition: long or frequent near-agreements at every offset.
void MakeBlocks(Data data, int R, Bytes& A, Bytes& B) {
    // The fixed seed gives the same bytes on every call, so results from different searches and
    // runs refer to the same data.
    std::mt19937 rng(8);
    const auto n = static_cast<std::size_t>(BlockSize);
    A.assign(n, 0);
    B.assign(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        switch (data) {
        case Data::Random:
        case Data::Shifted:
            A[k] = static_cast<std::uint8_t>(rng());
            B[k] = static_cast<std::uint8_t>(rng());
            break;
        case Data::Binary:
            A[k] = static_cast<std::uint8_t>(rng() & 1);
            B[k] = static_cast<std::uint8_t>(rng() & 1);
            break;
        case Data::Periodic:
            // The same period-2 pattern in both, broken about every 64 bytes.
            A[k] = static_cast<std::uint8_t>(k % 2 ^ (rng() % 64 == 0));
            B[k] = static_cast<std::uint8_t>(k % 2 ^ (rng() % 64 == 0));
            break;
        case Data::AllAgree: break;
        }
    }
    // With R = 1000, B[500] onward repeats A from its start and B[0] to B[499] stay random, so the
    // shift lies within the range.
    if (data == Data::Shifted) // R / 2 bytes inserted into B
        std::copy(A.begin(), A.end() - R / 2, B.begin() + R / 2);
    // Set last, because the loop and the copy write these bytes too. Under AllAgree this is the
    // only difference between the blocks.
    A[0] = 1;
    B[0] = 2;
}

void BM_FindResync(benchmark::State& state) {
    const int R = static_cast<int>(state.range(0));
    Bytes A, B;
    MakeBlocks(static_cast<Data>(state.range(1)), R, A, B);
    const int n = static_cast<int>(A.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(FindResync(A.data(), n, B.data(), n, R));
}

// Each of the two searches FindResync chooses between by the range, on the same blocks.
template <ResyncPoint (*Search)(const ResyncBlocks&)>
void BM_Search(benchmark::State& state) {
    const int R = static_cast<int>(state.range(0));
    Bytes A, B;
    MakeBlocks(static_cast<Data>(state.range(1)), R, A, B);
    const int n = static_cast<int>(A.size());
    // The last two values stop at n - 1, the last index in a block, when R is larger.
    const ResyncBlocks blocks{A.data(), n, B.data(), n, R, std::min(n - 1, R), std::min(n - 1, R)};
    for (auto _ : state)
        benchmark::DoNotOptimize(Search(blocks));
}

void BM_EqualRun(benchmark::State& state) {
    // Equal blocks give the run no difference to stop at before the end.
    const Bytes A(static_cast<std::size_t>(BlockSize), 0x5A);
    const Bytes B = A;
    for (auto _ : state)
        benchmark::DoNotOptimize(EqualRun(A.data(), B.data(), static_cast<int>(A.size())));
    // Times 2 because the bytes of both blocks are counted.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * A.size() * 2));
}

} // namespace

BENCHMARK(BM_EqualRun);
BENCHMARK(BM_FindResync)
    ->ArgNames({"R", "data"})
    ->ArgsProduct({{DefaultCapture}, AllData})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindResync)
    ->ArgNames({"R", "data"})
    ->ArgsProduct({{MaxCapture}, AllData})
    ->Unit(benchmark::kMillisecond);
// The lists follow the order of range(0) and range(1): three ranges by five kinds of data give 15
// rows.
BENCHMARK(BM_Search<ScanDiagonals>)
    ->Name("BM_ScanDiagonals")
    ->ArgNames({"R", "data"})
    ->ArgsProduct({{DefaultCapture, 1000, 2000}, AllData})
    ->Unit(benchmark::kMicrosecond);
// One fixed iteration replaces the library's own choice of count, so each time here is a single
// measurement.
BENCHMARK(BM_Search<ScanDiagonals>)
    ->Name("BM_ScanDiagonals")
    ->ArgNames({"R", "data"})
    ->ArgsProduct({{MaxCapture}, AllData})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Search<SearchSortedSuffixes>)
    ->Name("BM_SortedSuffixes")
    ->ArgNames({"R", "data"})
    ->ArgsProduct({{DefaultCapture, 1000, 2000}, AllData})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Search<SearchSortedSuffixes>)
    ->Name("BM_SortedSuffixes")
    ->ArgNames({"R", "data"})
    ->ArgsProduct({{MaxCapture}, AllData})
    ->Unit(benchmark::kMillisecond);
