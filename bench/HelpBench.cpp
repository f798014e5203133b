#include "platform/HelpFile.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A help file of n topics, each linking to the next, as a large manual would.
std::string Topics(int n) {
    std::string text = "@topic index Index\nEvery topic.\n";
    for (int k = 1; k <= n; ++k)
        text += "@topic " + std::to_string(k) + " Topic " + std::to_string(k) + "\n- See [[" +
                std::to_string(k + 1) + "]].\n";
    return text;
}

void BM_HelpIndexPage(benchmark::State& state) {
    const std::string text = Topics(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const HelpFile file = HelpFile::Parse(text);
        benchmark::DoNotOptimize(file.Page(HelpFile::IndexKey));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_HelpIndexPage)->Arg(1000)->Arg(60000)->Unit(benchmark::kMillisecond);
