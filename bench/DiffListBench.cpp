// List Differences as a user runs it, through the frame's Differences window, beside
// hexlark-cli diff on the same two files, in alternating pairs of one run:
//   hexlark_diff_list_bench [ROUNDS]
// The files are made in a temporary folder (TMPDIR) and removed afterwards: 1 GiB of random
// bytes and a copy with 1,000 bytes changed, 1,073,741 bytes apart, and 256 MiB of the
// machine's own programs and libraries with a copy changed the same way every 262,144
// bytes. Each pair is timed just written and read back after it left the page cache.
// Prints the medians and the median of the pairs' ratios; exits 1 when a case misses its
// goal.

#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "bench/BenchSession.h"
#include "bench/BenchTiming.h"
#include "compare/DiffListModel.h"
#include "compare/DiffListWindow.h"
#include "compare/DifferencesCommand.h"
#include "core/CommandIds.h"

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr double Goal = 1.1;

// A copy of a with one byte inverted every `spacing` bytes.
void WriteChangedCopy(const std::string& a, const std::string& b, std::uintmax_t spacing) {
    fs::copy_file(a, b, fs::copy_options::overwrite_existing);
    std::fstream out(b, std::ios::binary | std::ios::in | std::ios::out);
    const std::uintmax_t size = fs::file_size(b);
    for (std::uintmax_t at = spacing; at < size; at += spacing) {
        out.seekg(static_cast<std::streamoff>(at));
        const int c = out.get();
        out.seekp(static_cast<std::streamoff>(at));
        out.put(static_cast<char>(~c));
    }
}

double RunCli(const std::string& a, const std::string& b) {
    int exitCode = 0;
    const double t = RunTimed({HEXLARK_CLI_PATH, "diff", a, b}, "/dev/null", exitCode);
    if (exitCode > 1 || exitCode < 0) // 1: no match, or the files differ
        std::fprintf(stderr, "hexlark-cli diff failed on %s\n", a.c_str());
    return t;
}

double RunProgram(DumpFrame& frame, int& rows) {
    const auto start = BenchClock::now();
    frame.Command(CM_LISTDIFFERENCES);
    DiffListWindow* list = frame.Comparer().ListWindow();
    AwaitShownEnd(*list);
    const double t = SecondsSince(start);
    list->Update();
    rows = list->Rows()->rowCount();
    return t;
}

} // namespace

int main(int argc, char** argv) {
    BenchProgram bench(argc, argv, 5);
    DumpFrame& frame = bench.Frame;
    const int rounds = bench.Rounds;
    const BenchFolder work;
    struct Case {
        const char* Name;
        std::string A, B;
    };
    const Case cases[] = {
        {"1 GiB random, 1000 changes", work / "random-1g", work / "changed-1g"},
        {"256 MiB programs, 1023 changes", work / "bin-256m", work / "changed-256m"},
    };
    WriteRandom(cases[0].A, 1024 * BenchMiB, 3);
    WriteChangedCopy(cases[0].A, cases[0].B, 1073741);
    WriteBinaries(cases[1].A, 256 * BenchMiB);
    WriteChangedCopy(cases[1].A, cases[1].B, 262144);
    std::printf("\n%-32s %-7s %6s %16s %11s %7s %6s\n", "case", "cache", "rows",
                "List Differences", "hexlark-cli", "ratio", "goal");
    bool missed = false;
    for (const Case& c : cases) {
        frame.OpenDumpWindow(c.A);
        frame.OpenDumpWindow(c.B);
        QApplication::processEvents();
        for (const CacheState state : {CacheState::Written, CacheState::Read}) {
            if (!PutInCacheState(state, c.A) || !PutInCacheState(state, c.B)) {
                std::printf("%-32s %-7s (the cache cannot be dropped here)\n", c.Name,
                            CacheStateName(state));
                continue;
            }
            int rows = 0;
            const PairedTimes t = TimePairs(
                rounds, [&] { KeepInCacheState(state, {c.A, c.B}); },
                [&] { return RunProgram(frame, rows); }, [&] { return RunCli(c.A, c.B); });
            const bool ok = t.Ratio <= Goal;
            missed = missed || !ok;
            std::printf("%-32s %-7s %6d %15.3fs %10.3fs %7.2f %6s\n", c.Name,
                        CacheStateName(state), rows, t.Program, t.Command, t.Ratio,
                        ok ? "ok" : "MISSED");
            std::fflush(stdout);
        }
        frame.Comparer().ListWindow()->close();
        frame.Client()->closeAllSubWindows();
        QApplication::processEvents();
    }
    return missed ? 1 : 0;
}
