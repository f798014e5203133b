// Find All as a user runs it, through the frame's Matches window, beside hexlark-cli find
// --count on the same file, in alternating pairs of one run; then the frame's answer to a
// key while a scan runs, and the list's memory a match:
//   hexlark_find_all_bench [ROUNDS]
// The files are made in a temporary folder (TMPDIR) and removed afterwards: 1 GiB of random
// bytes with a 4-byte pattern put in 250 places (the 1-byte pattern 41 occurs about 4
// million times by chance), and 256 MiB of the machine's own programs and libraries. Each
// is timed just written and read back after it left the page cache. Prints the medians and
// the median of the pairs' ratios; exits 1 when a case misses its goal.

#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "bench/BenchSession.h"
#include "bench/BenchTiming.h"
#include "core/CommandIds.h"
#include "search/FindAllCommand.h"
#include "search/FindCommand.h"
#include "search/FindDialog.h"
#include "search/FindDialogTable.h"
#include "search/MatchList.h"
#include "search/MatchScan.h"
#include "search/MatchesWindow.h"
#include "search/PatternMatcher.h"
#include "view/DumpWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

constexpr double Goal = 1.1;

// copies of p in place of the random bytes, spread evenly over the file.
void PlacePattern(const std::string& path, const std::string& p, int copies) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    const std::uintmax_t spacing = std::filesystem::file_size(path) / static_cast<std::uintmax_t>(copies);
    for (int k = 0; k < copies; ++k) {
        out.seekp(static_cast<std::streamoff>(k * spacing + spacing / 2));
        out.write(p.data(), static_cast<std::streamsize>(p.size()));
    }
}

double RunCli(const std::string& file, const std::string& hex) {
    int exitCode = 0;
    const double t =
        RunTimed({HEXLARK_CLI_PATH, "find", "--count", "--hex", hex, file}, "/dev/null", exitCode);
    if (exitCode > 1 || exitCode < 0) // 1: no match, or the files differ
        std::fprintf(stderr, "hexlark-cli find failed on %s\n", file.c_str());
    return t;
}

// Find All through the frame: the dialog's OK, then the scan in the background until the
// Matches window shows it is done.
double RunProgram(DumpFrame& frame, const QString& hex) {
    BenchClock::time_point start;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<FindDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->SetItemText(ID_FINDHEX, hex);
        start = BenchClock::now();
        dialog->ItemAs<QAbstractButton>(ID_OK)->click();
    });
    frame.Command(CM_FINDALL);
    AwaitShownEnd(*frame.AllMatches().List());
    return SecondsSince(start);
}

// Page Down in the dump window while a Find All scans the file: the milliseconds from the
// key to the window drawn again, the median and the longest of them.
void KeysWhileScanning(DumpFrame& frame, const std::string& file) {
    DumpWindow* w = frame.OpenDumpWindow(file);
    QApplication::processEvents();
    DropFromCache(file);
    // The dialog is answered, and the scan goes on while the keys come.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<FindDialog*>(QApplication::activeModalWidget())) {
            dialog->SetItemText(ID_FINDHEX, QStringLiteral("41"));
            dialog->ItemAs<QAbstractButton>(ID_OK)->click();
        }
    });
    frame.Command(CM_FINDALL);
    std::vector<double> ms;
    MatchesWindow* list = frame.AllMatches().List();
    while (list->Scanning() && ms.size() < 400) {
        const auto start = BenchClock::now();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        w->viewport()->repaint();
        ms.push_back(1000 * SecondsSince(start));
        const auto pause = BenchClock::now();
        while (SecondsSince(pause) < 0.01)
            QApplication::processEvents();
    }
    list->Stop();
    const double longest = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
    std::printf("\nPage Down while Find All scans (1 GiB, cache dropped first): %zu keys, "
                "median %.2f ms, longest %.2f ms (goal 16 ms): %s\n",
                ms.size(), ms.empty() ? 0 : Median(ms), longest, longest <= 16 ? "ok" : "MISSED");
    list->close();
    w->close();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    BenchProgram bench(argc, argv, 5);
    DumpFrame& frame = bench.Frame;
    const int rounds = bench.Rounds;
    const BenchFolder work;
    const std::string random = work / "random-1g", programs = work / "programs-256m";
    WriteRandom(random, 1024 * BenchMiB, 11);
    PlacePattern(random, "\x9e\x37\x79\xb9", 250);
    WriteBinaries(programs, 256 * BenchMiB);
    struct Case {
        const char* Name;
        std::string File;
        const char* Hex;
    };
    const Case cases[] = {
        {"1 GiB random, 4 bytes", random, "9e3779b9"},
        {"1 GiB random, 1 byte", random, "41"},
        {"256 MiB programs, 4 bytes", programs, "e8000000"},
        {"256 MiB programs, 1 byte", programs, "00"},
    };
    std::printf("\n%-28s %-7s %9s %8s %10s %11s %7s %6s\n", "case", "cache", "matches",
                "B/listed", "Find All", "hexlark-cli", "ratio", "goal");
    bool missed = false;
    for (const Case& c : cases) {
        frame.OpenDumpWindow(c.File);
        QApplication::processEvents();
        // The count and the list's memory, from the scan itself.
        const QByteArray bytes = QByteArray::fromHex(c.Hex);
        MatchScan scan(c.File, std::make_shared<PatternMatcher>(
                                   std::vector<std::uint8_t>(bytes.begin(), bytes.end()), true, true));
        while (scan.Running())
            QThread::yieldCurrentThread();
        const double perListed = static_cast<double>(scan.Matches().BytesTaken()) /
                                 static_cast<double>(std::max<std::size_t>(1, scan.Matches().Listed()));
        for (const CacheState state : {CacheState::Written, CacheState::Read}) {
            if (!PutInCacheState(state, c.File)) {
                std::printf("%-28s %-7s (the cache cannot be dropped here)\n", c.Name,
                            CacheStateName(state));
                continue;
            }
            const PairedTimes t = TimePairs(
                rounds, [&] { KeepInCacheState(state, {c.File}); },
                [&] { return RunProgram(frame, QString::fromLatin1(c.Hex)); },
                [&] { return RunCli(c.File, c.Hex); });
            const bool ok = t.Ratio <= Goal;
            missed = missed || !ok;
            std::printf("%-28s %-7s %9lld %8.1f %9.3fs %10.3fs %7.2f %6s\n", c.Name,
                        CacheStateName(state), static_cast<long long>(scan.Matches().Count()),
                        perListed, t.Program, t.Command, t.Ratio, ok ? "ok" : "MISSED");
            std::fflush(stdout);
        }
        frame.AllMatches().List()->close();
        frame.Client()->closeAllSubWindows();
        QApplication::processEvents();
    }
    KeysWhileScanning(frame, random);
    return missed ? 1 : 0;
}
