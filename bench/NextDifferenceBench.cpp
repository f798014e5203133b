// Next Difference as a user presses it, through the frame's command with its progress
// dialog, beside hexlark-cli diff listing every difference of the same two files:
//   hexlark_next_difference_bench [ROUNDS] [PRESSES]
// Two 1 GiB files are made in a temporary folder (TMPDIR) and removed afterwards: random
// bytes, and a copy with one byte flipped every 1,073,741 bytes, so each press goes on over
// the same stretch of about 1 MiB. They stay in the page cache: about 2 GiB of free memory
// and disk are needed. Without a display the program runs on Qt's offscreen platform.
//
// Each round runs Differences, then PRESSES presses of F4 (Next Difference), timing each,
// then hexlark-cli diff over the whole files (the CLI's time for one stretch is its time
// over the number of differences it lists), then the same runs without the program:
// CompareFiles alone, with the threads kept between runs as the command keeps them. Prints
// the medians of the presses, of the runs alone and of the CLI's stretch, and the ratio of
// the first to the last; exits 1 when it is above the goal.

#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "bench/BenchSession.h"
#include "bench/BenchTiming.h"
#include "compare/CompareRun.h"
#include "compare/DifferencesCommand.h"
#include "compare/ReadAhead.h"
#include "core/CommandIds.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double Goal = 1.25;
constexpr std::uintmax_t MiB = std::uintmax_t{1} << 20;
constexpr std::uintmax_t Size = 1024 * MiB;
constexpr std::uintmax_t Spacing = 1'073'741;

// Random bytes, and the same bytes with every Spacing-th one flipped.
void WriteFiles(const std::string& a, const std::string& b) {
    std::mt19937_64 rng(1);
    std::vector<std::uint64_t> chunk(MiB / 8);
    std::ofstream outA(a, std::ios::binary), outB(b, std::ios::binary);
    for (std::uintmax_t done = 0; done < Size; done += MiB) {
        for (auto& word : chunk)
            word = rng();
        outA.write(reinterpret_cast<const char*>(chunk.data()), MiB);
        auto* bytes = reinterpret_cast<unsigned char*>(chunk.data());
        for (std::uintmax_t at = (done + Spacing - 1) / Spacing * Spacing; at < done + MiB;
             at += Spacing)
            if (at > 0)
                bytes[at - done] ^= 0xFF;
        outB.write(reinterpret_cast<const char*>(chunk.data()), MiB);
    }
}

// hexlark-cli diff over both files; its output, one line a run, is counted from a file.
double RunCli(const std::string& a, const std::string& b, const std::string& out, long& lines) {
    int exitCode = 0;
    const double t = RunTimed({HEXLARK_CLI_PATH, "diff", a, b}, out.c_str(), exitCode);
    if (exitCode != 1)
        std::fprintf(stderr, "hexlark-cli diff did not report differences\n");
    std::ifstream in(out);
    lines = static_cast<long>(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
    return t;
}

// The same runs without the program around them: CompareFiles with threads kept between
// runs, as the command keeps them, and no progress dialog.
std::vector<double> RunEngine(const std::string& a, const std::string& b, int presses) {
    DumpState wa, wb;
    wa.FileName = a;
    wb.FileName = b;
    ReadAheadCrew crew;
    CompareRequest request{true, DefaultCapture, true, &crew};
    SilentProgress progress;
    const auto yes = [](const std::string&) {
        return true;
    };
    std::vector<double> times;
    for (int p = 0; p <= presses; ++p) {
        const auto start = BenchClock::now();
        const CompareResult result = CompareFiles(wa, wb, request, yes, progress);
        if (p > 0)
            times.push_back(SecondsSince(start));
        if (result.Outcome != CompareOutcome::Differ)
            break;
        request.FromStart = false;
    }
    return times;
}

} // namespace

int main(int argc, char** argv) {
    BenchSession::KeepOnlyQtErrors();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int presses = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 900) : 100;
    const BenchSession session;
    QApplication app(argc, argv);
    int messages = 0;
    MessageBoxes().Beep = [] {
    };
    MessageBoxes().Show = [&](QWidget*, const ShownMessage&) {
        ++messages;
        return true;
    };
    DumpFrame frame;
    frame.resize(1200, 800);
    frame.show();

    const QTemporaryDir work(QDir::tempPath() + QStringLiteral("/hexlark-bench-XXXXXX"));
    const std::string dir = work.path().toStdString();
    const std::string a = dir + "/random-1g", b = dir + "/flipped-1g", out = dir + "/out";
    std::printf("Making the files in %s ...\n", dir.c_str());
    std::fflush(stdout);
    WriteFiles(a, b);
    ReadIntoCache(a);
    ReadIntoCache(b);
    frame.OpenDumpWindow(a);
    frame.OpenDumpWindow(b);
    QApplication::processEvents();

    std::vector<double> pressTimes, stretchTimes, firstTimes, engineTimes;
    for (int r = 0; r <= rounds; ++r) { // round 0 warms up
        const auto first = BenchClock::now();
        frame.Command(CM_DIFFERENCES);
        const double firstTime = SecondsSince(first);
        QApplication::processEvents();
        std::vector<double> round;
        for (int p = 0; p < presses && frame.Comparer().Active(); ++p) {
            const auto start = BenchClock::now();
            frame.Command(CM_NEXTDIFF);
            round.push_back(SecondsSince(start));
            // The windows repaint between presses, as they do for a user.
            QApplication::processEvents();
        }
        long lines = 0;
        const double cli = RunCli(a, b, out, lines);
        const std::vector<double> engine = RunEngine(a, b, presses);
        if (r > 0) {
            engineTimes.insert(engineTimes.end(), engine.begin(), engine.end());
            pressTimes.insert(pressTimes.end(), round.begin(), round.end());
            stretchTimes.push_back(cli / static_cast<double>(std::max(1L, lines)));
            firstTimes.push_back(firstTime);
        }
    }
    const double press = Median(pressTimes), stretch = Median(stretchTimes);
    const double ratio = press / stretch;
    std::printf("\n%-40s %10.1f us\n", "Differences to the first difference",
                1e6 * Median(firstTimes));
    std::printf("%-40s %10.1f us  (%zu presses)\n", "Next Difference, median press", 1e6 * press,
                pressTimes.size());
    std::printf("%-40s %10.1f us\n", "Next Difference, slowest press",
                1e6 * *std::max_element(pressTimes.begin(), pressTimes.end()));
    std::printf("%-40s %10.1f us\n", "The same runs alone, median", 1e6 * Median(engineTimes));
    std::printf("%-40s %10.1f us\n", "hexlark-cli diff, one stretch", 1e6 * stretch);
    std::printf("%-40s %10.2f  <=%.2f %s\n", "ratio", ratio, Goal, ratio <= Goal ? "ok" : "MISSED");
    frame.close();
    return ratio <= Goal ? 0 : 1;
}
