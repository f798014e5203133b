#include "settings/Settings.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A profile of the program's keys followed by n lines of filler: blank lines, or keys of
// another program in the same section.
std::string Profile(long n, bool keys) {
    std::string text = "[Hexlark]\nFont=2\nFile0=/x\n";
    text.reserve(text.size() + static_cast<std::size_t>(n) * 3);
    for (long k = 0; k < n; ++k)
        text += keys ? "a=\n" : "\n";
    return text;
}

// What the program does with its profile at start and at exit.
void BM_ProfileStartAndExit(benchmark::State& state) {
    const std::string text = Profile(state.range(0), state.range(1) != 0);
    const std::vector<std::string> recent = {"/a", "/b", "/c", "/d", "/e", "/f", "/g", "/h"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadSettings(IniProfile(text)));
        IniProfile profile(text);
        StoreRecentFiles(profile, recent);
        benchmark::DoNotOptimize(profile.Text().size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

} // namespace

BENCHMARK(BM_ProfileStartAndExit)
    ->ArgNames({"lines", "keys"})
    ->ArgsProduct({{100000, 2000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
