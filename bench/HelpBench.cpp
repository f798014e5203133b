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

// A topic whose one line is n bytes of unclosed "[[": as cheap as any other line.
void BM_HelpUnclosedLinks(benchmark::State& state) {
    const HelpFile file = HelpFile::Parse(
        "@topic 1 Links\n" + std::string(static_cast<std::size_t>(state.range(0)), '[') + "\n");
    for (auto _ : state)
        benchmark::DoNotOptimize(file.Page("1"));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_HelpIndexPage)->Arg(1000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HelpUnclosedLinks)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
