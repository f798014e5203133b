#pragma once
// What a benchmark that runs the whole program sets up and shares: Qt's offscreen platform
// when there is no display, and a settings folder of its own, never the user's profile (the
// object must outlive the application); the frame it drives; the files it times, made in a
// temporary folder; the two ways a file sits in the page cache when a user opens it; and
// the rounds of alternating pairs that time the program beside a command.

#include "app/DumpFrame.h"
#include "bench/BenchTiming.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

class BenchSession {
public:
    BenchSession() {
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", Settings.path().toLocal8Bit());
    }

    // The benchmark's table is its output: only Qt's errors are printed beside it, not the
    // offscreen platform's notes about raising windows.
    static void KeepOnlyQtErrors() {
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg && type != QtWarningMsg && type != QtInfoMsg)
                std::fprintf(stderr, "%s\n", qPrintable(text));
        });
    }

private:
    QTemporaryDir Settings;
};

// The frame as a user sees it, of one size in every benchmark, shown.
inline void ShowBenchFrame(DumpFrame& frame) {
    frame.resize(1200, 800);
    frame.show();
}

// A benchmark of the whole program: its session, the application and the frame shown, and
// the rounds asked for by the first argument.
struct BenchProgram {
    BenchProgram(int& argc, char** argv, int defaultRounds)
        : Rounds(argc > 1 ? std::max(1, std::atoi(argv[1])) : defaultRounds),
          App((BenchSession::KeepOnlyQtErrors(), argc), argv) {
        ShowBenchFrame(Frame);
    }

    const int Rounds;
    const BenchSession Session; // before the application, which reads its settings folder
    QApplication App;
    DumpFrame Frame;
};

// Waits until a result window shows that its scan has ended, as its user sees it: its Stop
// button greyed.
inline void AwaitShownEnd(const QWidget& window) {
    const QPushButton* stop = nullptr;
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("&Stop"))
            stop = button;
    while (stop && stop->isEnabled())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A temporary folder (under TMPDIR) for the files a benchmark times, removed afterwards.
class BenchFolder {
public:
    BenchFolder() : Dir(QDir::tempPath() + QStringLiteral("/hexlark-bench-XXXXXX")) {
        std::printf("Making the files in %s ...\n", qPrintable(Dir.path()));
        std::fflush(stdout);
    }
    std::string operator/(const char* name) const { return Dir.path().toStdString() + "/" + name; }

private:
    QTemporaryDir Dir;
};

inline constexpr std::uintmax_t BenchMiB = std::uintmax_t{1} << 20;

inline void WriteRandom(const std::string& path, std::uintmax_t size, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::vector<std::uint64_t> chunk(BenchMiB / 8);
    std::ofstream out(path, std::ios::binary);
    for (std::uintmax_t done = 0; done < size; done += BenchMiB) {
        for (auto& word : chunk)
            word = rng();
        out.write(reinterpret_cast<const char*>(chunk.data()),
                  static_cast<std::streamsize>(std::min(BenchMiB, size - done)));
    }
}

// The regular files of the system's program folders, one after another, up to size bytes.
inline void WriteBinaries(const std::string& path, std::uintmax_t size) {
    namespace fs = std::filesystem;
    std::ofstream out(path, std::ios::binary);
    std::uintmax_t done = 0;
    std::vector<char> buffer(BenchMiB);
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
                        static_cast<std::streamsize>(std::min<std::uintmax_t>(BenchMiB, size - done)));
                out.write(buffer.data(), in.gcount());
                done += static_cast<std::uintmax_t>(in.gcount());
            }
        }
    }
}

// The two ways a file sits in the page cache when a user opens it, as bench/cache-state.sh
// makes them: just written (a download, a copy, a build), and read back after it left the
// cache (a file that was on disk). They read at different speeds here.
enum class CacheState { Written, Read };

inline const char* CacheStateName(CacheState state) {
    return state == CacheState::Written ? "written" : "read";
}

// Flushes the file and drops it from the page cache, as after a reboot; false where that is
// not allowed.
inline bool DropFromCache(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = fdatasync(fd) == 0 && posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    close(fd);
    return ok;
}

// Puts the file in the state, wholly in the page cache and on disk (so that no write-back
// runs while it is timed); false where its pages cannot be dropped.
inline bool PutInCacheState(CacheState state, const std::string& path) {
    bool ok = true;
    if (state == CacheState::Written) {
        const std::string copy = path + ".rewritten";
        std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::rename(copy, path);
        const int fd = open(path.c_str(), O_RDONLY);
        ok = fd >= 0 && fdatasync(fd) == 0;
        if (fd >= 0)
            close(fd);
    } else {
        ok = DropFromCache(path);
    }
    ReadIntoCache(path);
    return ok;
}

// Whether every page of the file is in the page cache (true where that cannot be told).
inline bool CachedWhole(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return true;
    const off_t size = lseek(fd, 0, SEEK_END);
    bool whole = true;
    void* map = size > 0 ? mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_SHARED, fd, 0)
                         : MAP_FAILED;
    if (map != MAP_FAILED) {
        const long page = sysconf(_SC_PAGESIZE);
        std::vector<unsigned char> in(static_cast<std::size_t>((size + page - 1) / page));
        if (mincore(map, static_cast<std::size_t>(size), in.data()) == 0)
            whole = std::all_of(in.begin(), in.end(), [](unsigned char c) { return c & 1; });
        munmap(map, static_cast<std::size_t>(size));
    }
    close(fd);
    return whole;
}

// Puts again in the state those of the files that lost pages since (other jobs' reading
// evicts them here), so that no run is timed reading the disk.
inline bool KeepInCacheState(CacheState state, const std::vector<std::string>& paths) {
    bool ok = true;
    for (const std::string& path : paths)
        if (!CachedWhole(path))
            ok = PutInCacheState(state, path) && ok;
    return ok;
}

// The program's and the command's times in rounds of alternating pairs: each round times
// both, each first in turn, so that a change of the machine's load meets both alike.
struct PairedTimes {
    double Program = 0, Command = 0; // medians of the seconds
    double Ratio = 0;                // the median of the rounds' ratios
};

inline PairedTimes TimePairs(int rounds, const std::function<void()>& prepare,
                             const std::function<double()>& program,
                             const std::function<double()>& command) {
    std::vector<double> a, b, ratios;
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < 2; ++k) {
            prepare();
            if ((k + r) % 2 == 0)
                a.push_back(program());
            else
                b.push_back(command());
        }
        ratios.push_back(a.back() / b.back());
    }
    return {Median(a), Median(b), Median(ratios)};
}
