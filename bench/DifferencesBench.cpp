// Differences as a user runs it, through the frame's command with its progress dialog, beside
// hexlark-cli diff on the same two identical files, in alternating rounds of one run:
//   hexlark_differences_bench [ROUNDS]
// The files are made in a temporary folder (TMPDIR) and removed afterwards: 1 GiB of random
// bytes, 256 MiB of the machine's own programs and libraries, and 16 MiB of random bytes, each
// with a copy. They stay in the page cache, so about 2.6 GiB of free memory and disk are
// needed. Without a display the program runs on Qt's offscreen platform. Prints the medians
// of wall-clock time and their ratio; exits 1 when the 1 GiB case misses its goal.

#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "bench/BenchSession.h"
#include "bench/BenchTiming.h"
#include "core/CommandIds.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double Goal = 1.25;

double RunCli(const std::string& a, const std::string& b) {
    int exitCode = 0;
    const double t = RunTimed({HEXLARK_CLI_PATH, "diff", a, b}, "/dev/null", exitCode);
    if (exitCode != 0)
        std::fprintf(stderr, "hexlark-cli diff failed on %s\n", a.c_str());
    return t;
}

// Differences on the two open windows: the confirmation is answered at once, and the run
// must end with its message that nothing differs.
double RunProgram(DumpFrame& frame, int& noFurther) {
    const int before = noFurther;
    const auto start = BenchClock::now();
    frame.Command(CM_DIFFERENCES);
    const double t = SecondsSince(start);
    if (noFurther != before + 1)
        std::fprintf(stderr, "Differences did not report identical files\n");
    return t;
}

} // namespace

int main(int argc, char** argv) {
    BenchSession::KeepOnlyQtErrors();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const BenchSession session;
    QApplication app(argc, argv);
    int noFurther = 0;
    MessageBoxes().Beep = [] {
    };
    MessageBoxes().Show = [&](QWidget*, const ShownMessage& message) {
        if (message.Text == QStringLiteral("No further differences found."))
            ++noFurther;
        return true;
    };
    DumpFrame frame;
    ShowBenchFrame(frame);

    const BenchFolder work;
    struct Case {
        const char* name;
        std::string a, b;
    };
    std::vector<Case> cases = {
        {"identical 1 GiB, random", work / "random-1g", work / "copy-1g"},
        {"identical 256 MiB, programs", work / "bin-256m", work / "copy-256m"},
        {"identical 16 MiB, random", work / "random-16m", work / "copy-16m"}};
    WriteRandom(cases[0].a, 1024 * BenchMiB, 1);
    WriteBinaries(cases[1].a, 256 * BenchMiB);
    WriteRandom(cases[2].a, 16 * BenchMiB, 2);
    for (const Case& c : cases) {
        fs::copy_file(c.a, c.b);
        ReadIntoCache(c.a);
        ReadIntoCache(c.b);
    }

    std::printf("\n%-30s %12s %12s %7s %6s\n", "case", "Differences", "hexlark-cli", "ratio",
                "goal");
    bool missed = false;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        frame.Client()->closeAllSubWindows();
        frame.OpenDumpWindow(c.a);
        frame.OpenDumpWindow(c.b);
        QApplication::processEvents();
        std::vector<double> program, cli;
        for (int r = 0; r <= rounds; ++r) { // round 0 warms up
            const double p = RunProgram(frame, noFurther);
            const double l = RunCli(c.a, c.b);
            if (r > 0) {
                program.push_back(p);
                cli.push_back(l);
            }
            QApplication::processEvents();
        }
        const double ratio = Median(program) / Median(cli);
        const bool counts = i == 0;
        missed = missed || (counts && ratio > Goal);
        std::printf("%-30s %10.3f s %10.3f s %7.2f %6s %s\n", c.name, Median(program), Median(cli),
                    ratio, counts ? "<=1.25" : "", counts ? (ratio <= Goal ? "ok" : "MISSED") : "");
        std::fflush(stdout);
    }
    frame.close();
    return missed ? 1 : 0;
}
