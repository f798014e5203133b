// List Differences as a user runs it, through the frame's Differences window, beside
// hexlark-cli diff on the same two files, in alternating rounds of one run:
//   hexlark_diff_list_bench [ROUNDS]
// The files are made in a temporary folder (TMPDIR) and removed afterwards: 1 GiB of random
// bytes and a copy with 1,000 bytes changed, 1,073,741 bytes apart, and 256 MiB of the
// machine's own programs and libraries with a copy changed the same way every 262,144
// bytes. Each pair is timed read back from the page cache and, where the cache can be
// dropped, after it was dropped. Prints the medians and their ratio; exits 1 when a case
// misses its goal.

#include "app/DumpClient.h"
#include "app/DumpFrame.h"
#include "bench/BenchSession.h"
#include "bench/BenchTiming.h"
#include "compare/DiffListModel.h"
#include "compare/DiffListWindow.h"
#include "compare/DifferencesCommand.h"
#include "core/CommandIds.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr double Goal = 1.1;
constexpr std::uintmax_t MiB = std::uintmax_t{1} << 20;

void WriteRandom(const std::string& path, std::uintmax_t size) {
    std::mt19937_64 rng(3);
    std::vector<std::uint64_t> chunk(MiB / 8);
    std::ofstream out(path, std::ios::binary);
    for (std::uintmax_t done = 0; done < size; done += MiB) {
        for (auto& word : chunk)
            word = rng();
        out.write(reinterpret_cast<const char*>(chunk.data()),
                  static_cast<std::streamsize>(std::min(MiB, size - done)));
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

bool Evict(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = fdatasync(fd) == 0 && posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    close(fd);
    return ok;
}

double RunCli(const std::string& a, const std::string& b) {
    int exitCode = 0;
    const double t = RunTimed({HEXLARK_CLI_PATH, "diff", a, b}, "/dev/null", exitCode);
    if (exitCode > 1)
        std::fprintf(stderr, "hexlark-cli diff failed on %s\n", a.c_str());
    return t;
}

double RunProgram(DumpFrame& frame, int& rows) {
    const auto start = BenchClock::now();
    frame.Command(CM_LISTDIFFERENCES);
    DiffListWindow* list = frame.Comparer().ListWindow();
    while (list->Scanning())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double t = SecondsSince(start);
    list->Update();
    rows = list->Rows()->rowCount();
    return t;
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
    struct Case {
        const char* Name;
        std::string A, B;
    };
    const Case cases[] = {
        {"1 GiB random, 1000 changes", dir + "/random-1g", dir + "/changed-1g"},
        {"256 MiB programs, 1023 changes", dir + "/bin-256m", dir + "/changed-256m"},
    };
    std::printf("Making the files in %s ...\n", dir.c_str());
    std::fflush(stdout);
    WriteRandom(cases[0].A, 1024 * MiB);
    WriteChangedCopy(cases[0].A, cases[0].B, 1073741);
    WriteBinaries(cases[1].A, 256 * MiB);
    WriteChangedCopy(cases[1].A, cases[1].B, 262144);
    std::printf("\n%-32s %-7s %6s %16s %11s %7s %6s\n", "case", "cache", "rows",
                "List Differences", "hexlark-cli", "ratio", "goal");
    bool missed = false;
    for (const Case& c : cases) {
        frame.OpenDumpWindow(c.A);
        frame.OpenDumpWindow(c.B);
        QApplication::processEvents();
        for (const bool evicted : {false, true}) {
            std::vector<double> program, cli;
            bool evictable = true;
            int rows = 0;
            for (int r = 0; r < rounds && evictable; ++r) {
                for (int k = 0; k < 2; ++k) {
                    for (const std::string* f : {&c.A, &c.B}) {
                        if (evicted)
                            evictable = evictable && Evict(*f);
                        else
                            ReadIntoCache(*f);
                    }
                    if ((k + r) % 2 == 0)
                        program.push_back(RunProgram(frame, rows));
                    else
                        cli.push_back(RunCli(c.A, c.B));
                }
            }
            if (!evictable) {
                std::printf("%-32s %-7s (the cache cannot be dropped here)\n", c.Name, "dropped");
                continue;
            }
            const double ratio = Median(program) / Median(cli);
            const bool ok = ratio <= Goal;
            missed = missed || !ok;
            std::printf("%-32s %-7s %6d %15.3fs %10.3fs %7.2f %6s\n", c.Name,
                        evicted ? "dropped" : "warm", rows, Median(program), Median(cli), ratio,
                        ok ? "ok" : "MISSED");
            std::fflush(stdout);
        }
        frame.Comparer().ListWindow()->close();
        frame.Client()->closeAllSubWindows();
        QApplication::processEvents();
    }
    return missed ? 1 : 0;
}
