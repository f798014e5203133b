// Find All as a user runs it, through the frame's Matches window, beside hexlark-cli find
// --count on the same file, in alternating rounds of one run; then the frame's answer to a
// key while a scan runs, and the list's memory a match:
//   hexlark_find_all_bench [ROUNDS]
// The file is made in a temporary folder (TMPDIR) and removed afterwards: 1 GiB of random
// bytes with a 4-byte pattern put in 250 places (the 1-byte pattern 41 occurs about 4
// million times by chance), and 256 MiB of the machine's own programs and libraries. Each
// is timed read back from the page cache and, when the cache can be dropped (root), after
// it was dropped. Prints the medians and their ratio; exits 1 when a case misses its goal.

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
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;

constexpr double Goal = 1.1;
constexpr std::uintmax_t MiB = std::uintmax_t{1} << 20;

void WriteRandomWithPattern(const std::string& path, std::uintmax_t size, const std::string& p,
                            int copies) {
    std::mt19937_64 rng(11);
    std::vector<std::uint64_t> chunk(MiB / 8);
    std::ofstream out(path, std::ios::binary);
    const std::uintmax_t spacing = size / static_cast<std::uintmax_t>(copies);
    for (std::uintmax_t done = 0; done < size; done += MiB) {
        for (auto& word : chunk)
            word = rng();
        auto* bytes = reinterpret_cast<char*>(chunk.data());
        for (std::uintmax_t at = (done + spacing - 1) / spacing * spacing; at < done + MiB;
             at += spacing)
            std::copy(p.begin(), p.end(), bytes + (at - done + 100) % (MiB - p.size()));
        out.write(bytes, static_cast<std::streamsize>(std::min(MiB, size - done)));
    }
}

void WriteBinaries(const std::string& path, std::uintmax_t size) {
    std::ofstream out(path, std::ios::binary);
    std::uintmax_t done = 0;
    std::vector<char> buffer(MiB);
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu", "/usr/lib", "/usr/bin"}) {
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(
                 folder, fs::directory_options::skip_permission_denied, ec)) {
            if (done >= size)
                return;
            if (!entry.is_regular_file(ec) || entry.is_symlink(ec))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            while (done < size && in) {
                in.read(buffer.data(),
                        static_cast<std::streamsize>(std::min<std::uintmax_t>(MiB, size - done)));
                out.write(buffer.data(), in.gcount());
                done += static_cast<std::uintmax_t>(in.gcount());
            }
        }
    }
}

// Drops the file from the page cache, as after a reboot; false where that is not allowed.
bool Evict(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = fdatasync(fd) == 0 && posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    close(fd);
    return ok;
}

double RunCli(const std::string& file, const std::string& hex) {
    int exitCode = 0;
    const double t =
        RunTimed({HEXLARK_CLI_PATH, "find", "--count", "--hex", hex, file}, "/dev/null", exitCode);
    if (exitCode > 1)
        std::fprintf(stderr, "hexlark-cli find failed on %s\n", file.c_str());
    return t;
}

// Find All through the frame: the dialog's OK, then the scan in the background until the
// Matches window says it is done.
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
    MatchesWindow* list = frame.AllMatches().List();
    while (list->Scanning())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return SecondsSince(start);
}

// Page Down in the dump window while a Find All scans the file: the milliseconds from the
// key to the window drawn again, the median and the longest of them.
void KeysWhileScanning(DumpFrame& frame, const std::string& file) {
    DumpWindow* w = frame.OpenDumpWindow(file);
    QApplication::processEvents();
    Evict(file);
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
    BenchSession::KeepOnlyQtErrors();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const BenchSession session;
    QApplication app(argc, argv);
    DumpFrame frame;
    frame.resize(1200, 800);
    frame.show();
    const QTemporaryDir work(QDir::tempPath() + QStringLiteral("/hexlark-bench-XXXXXX"));
    const std::string dir = work.path().toStdString();
    const std::string random = dir + "/random-1g", programs = dir + "/programs-256m";
    std::printf("Making the files in %s ...\n", dir.c_str());
    std::fflush(stdout);
    WriteRandomWithPattern(random, 1024 * MiB, "\x9e\x37\x79\xb9", 250);
    WriteBinaries(programs, 256 * MiB);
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
        for (const bool evicted : {false, true}) {
            std::vector<double> program, cli;
            bool evictable = true;
            for (int r = 0; r < rounds && evictable; ++r) {
                // Alternating, each tool first in turn, so a change of load meets both alike.
                for (int k = 0; k < 2; ++k) {
                    if (evicted)
                        evictable = evictable && Evict(c.File);
                    else
                        ReadIntoCache(c.File);
                    if ((k + r) % 2 == 0)
                        program.push_back(RunProgram(frame, QString::fromLatin1(c.Hex)));
                    else
                        cli.push_back(RunCli(c.File, c.Hex));
                }
            }
            if (!evictable) {
                std::printf("%-28s %-7s (the cache cannot be dropped here)\n", c.Name, "dropped");
                continue;
            }
            const double ratio = Median(program) / Median(cli);
            const bool ok = ratio <= Goal;
            missed = missed || !ok;
            std::printf("%-28s %-7s %9lld %8.1f %9.3fs %10.3fs %7.2f %6s\n", c.Name,
                        evicted ? "dropped" : "warm", static_cast<long long>(scan.Matches().Count()),
                        perListed, Median(program), Median(cli), ratio, ok ? "ok" : "MISSED");
            std::fflush(stdout);
        }
        frame.AllMatches().List()->close();
        frame.Client()->closeAllSubWindows();
        QApplication::processEvents();
    }
    KeysWhileScanning(frame, random);
    return missed ? 1 : 0;
}
