// The ways hexlark-cli find could read a file, each counting the matches of one pattern with
// the program's own scanner, in alternating rounds:
//   hexlark_read_choices FILE HEX [ROUNDS]
// pread in chunks of 256 KiB (what hexlark-cli does), 1 MiB and 4 MiB; the same after
// posix_fadvise(SEQUENTIAL); a second thread reading 1 MiB chunks ahead into four buffers;
// and the file mapped whole (with and without MAP_POPULATE) or in 4 MiB windows, scanned in
// 256 KiB pieces; four threads at once, each reading 1 MiB stretches with pread (what
// hexlark-cli does for a large file) or each scanning 1 MiB stretches of one mapping. The
// mappings are timed without a guard against truncation, which would only add to them. Prints the median seconds of each and its ratio to the first; keep the file in
// the page cache (read it once before) to time the reading, not the disk.

#include "bench/BenchTiming.h"
#include "core/File.h"
#include "search/ParallelScan.h"
#include "search/PatternScanner.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr long KiB = 1024;
constexpr long Piece = 256 * KiB;

struct Input {
    int Fd;
    long Size;
    const PatternScanner& Scan;
};

long CountPieces(const Input& in, const std::uint8_t* bytes, long n) {
    const int m = in.Scan.Length();
    long count = 0;
    for (long at = 0; at + m <= n;) {
        const long part = std::min(Piece, n - at);
        count += in.Scan.CountAll(bytes + at, static_cast<int>(part));
        if (at + part >= n)
            break;
        at += part - (m - 1);
    }
    return count;
}

long Pread(const Input& in, long chunk, bool advise) {
    if (advise)
        posix_fadvise(in.Fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    auto* buffer = static_cast<std::uint8_t*>(std::aligned_alloc(4096, static_cast<std::size_t>(chunk)));
    const int m = in.Scan.Length();
    long count = 0;
    for (long at = 0; at + m <= in.Size;) {
        const long got = pread(in.Fd, buffer, static_cast<std::size_t>(std::min(chunk, in.Size - at)), at);
        if (got <= 0)
            break;
        count += CountPieces(in, buffer, got);
        if (at + got >= in.Size)
            break;
        at += got - (m - 1);
    }
    std::free(buffer);
    return count;
}

// One thread reads 1 MiB chunks (overlapping by m - 1 bytes) into four buffers ahead of the
// scan.
long Threaded(const Input& in) {
    constexpr long Chunk = 1024 * KiB;
    constexpr int Buffers = 4;
    const int m = in.Scan.Length();
    std::vector<std::vector<std::uint8_t>> buffer(Buffers, std::vector<std::uint8_t>(Chunk));
    std::vector<std::atomic<long>> length(Buffers);
    for (auto& l : length)
        l = -2; // free
    std::thread reader([&] {
        int k = 0;
        for (long at = 0;; ++k) {
            std::atomic<long>& slot = length[k % Buffers];
            while (slot.load(std::memory_order_acquire) != -2)
                std::this_thread::yield();
            const long want = std::min(Chunk, in.Size - at);
            const long got = want <= m - 1 ? 0 : pread(in.Fd, buffer[k % Buffers].data(), static_cast<std::size_t>(want), at);
            slot.store(got, std::memory_order_release);
            if (got <= 0 || at + got >= in.Size)
                return;
            at += got - (m - 1);
        }
    });
    long count = 0;
    for (int k = 0;; ++k) {
        std::atomic<long>& slot = length[k % Buffers];
        long got;
        while ((got = slot.load(std::memory_order_acquire)) == -2)
            std::this_thread::yield();
        if (got > 0)
            count += CountPieces(in, buffer[k % Buffers].data(), got);
        slot.store(-2, std::memory_order_release);
        if (got <= 0 || got < std::min(Chunk, in.Size))
            break;
    }
    reader.join();
    return count;
}

long Mapped(const Input& in, bool populate) {
    void* p = mmap(nullptr, static_cast<std::size_t>(in.Size), PROT_READ,
                   MAP_SHARED | (populate ? MAP_POPULATE : 0), in.Fd, 0);
    if (p == MAP_FAILED)
        return -1;
    madvise(p, static_cast<std::size_t>(in.Size), MADV_SEQUENTIAL);
    const long count = CountPieces(in, static_cast<const std::uint8_t*>(p), in.Size);
    munmap(p, static_cast<std::size_t>(in.Size));
    return count;
}

// 4 MiB windows mapped one after another; the m - 1 bytes before each window are scanned
// again with it, so a window starts on a page.
long Windows(const Input& in) {
    constexpr long Window = 4096 * KiB;
    const int m = in.Scan.Length();
    long count = 0;
    for (long at = 0; at < in.Size; at += Window) {
        const long back = at == 0 ? 0 : 4096;
        const long first = at - back;
        const long n = std::min(Window, in.Size - at) + back;
        void* p = mmap(nullptr, static_cast<std::size_t>(n), PROT_READ, MAP_SHARED, in.Fd, first);
        if (p == MAP_FAILED)
            return -1;
        const auto* bytes = static_cast<const std::uint8_t*>(p) + back - (back ? m - 1 : 0);
        count += CountPieces(in, bytes, n - back + (back ? m - 1 : 0));
        munmap(p, static_cast<std::size_t>(n));
    }
    return count;
}

// What hexlark-cli find --count does with a large file.
long ParallelReads(const Input& in, const char* path) {
    ReadOnlyFile file;
    if (!file.Open(path))
        return -1;
    long count = 0;
    ScanFileForward(file, in.Size, in.Scan, true, {4, 1024 * KiB},
                    [&](Long, const int*, int n) { count += n; });
    return count;
}

// Four threads taking 1 MiB stretches of one mapping in turn, each stretch with the m - 1
// bytes after it.
long ParallelMapped(const Input& in) {
    constexpr long Stretch = 1024 * KiB;
    void* p = mmap(nullptr, static_cast<std::size_t>(in.Size), PROT_READ, MAP_SHARED, in.Fd, 0);
    if (p == MAP_FAILED)
        return -1;
    const auto* bytes = static_cast<const std::uint8_t*>(p);
    const long m = in.Scan.Length();
    std::atomic<long> next = 0, total = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            long count = 0;
            for (long at; (at = next.fetch_add(Stretch)) <= in.Size - m;)
                count += CountPieces(in, bytes + at, std::min(in.Size - at, Stretch + m - 1));
            total += count;
        });
    for (std::thread& thread : threads)
        thread.join();
    munmap(p, static_cast<std::size_t>(in.Size));
    return total;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: hexlark_read_choices FILE HEX [ROUNDS]\n");
        return 2;
    }
    std::vector<std::uint8_t> pattern;
    for (const char* h = argv[2]; h[0] && h[1]; h += 2)
        pattern.push_back(static_cast<std::uint8_t>(std::stoi(std::string(h, 2), nullptr, 16)));
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 9;
    const int fd = open(argv[1], O_RDONLY);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0 || pattern.empty()) {
        std::fprintf(stderr, "cannot read %s or the pattern\n", argv[1]);
        return 2;
    }
    const PatternScanner scan(pattern.data(), static_cast<int>(pattern.size()), nullptr);
    const Input in{fd, static_cast<long>(st.st_size), scan};
    const struct {
        const char* name;
        std::function<long()> run;
    } choices[] = {
        {"pread 256 KiB", [&] { return Pread(in, 256 * KiB, false); }},
        {"pread 1 MiB", [&] { return Pread(in, 1024 * KiB, false); }},
        {"pread 4 MiB", [&] { return Pread(in, 4096 * KiB, false); }},
        {"fadvise + pread 256 KiB", [&] { return Pread(in, 256 * KiB, true); }},
        {"reading thread, 1 MiB", [&] { return Threaded(in); }},
        {"mmap whole", [&] { return Mapped(in, false); }},
        {"mmap whole, populated", [&] { return Mapped(in, true); }},
        {"mmap 4 MiB windows", [&] { return Windows(in); }},
        {"four threads, pread", [&] { return ParallelReads(in, argv[1]); }},
        {"four threads, mmap whole", [&] { return ParallelMapped(in); }},
    };
    const std::size_t n = std::size(choices);
    std::vector<std::vector<double>> times(n);
    std::vector<long> counts(n);
    for (int r = 0; r <= rounds; ++r) { // round 0 warms up
        for (std::size_t c = 0; c < n; ++c) {
            const auto start = BenchClock::now();
            counts[c] = choices[c].run();
            if (r > 0)
                times[c].push_back(SecondsSince(start));
        }
    }
    const double first = Median(times[0]);
    for (std::size_t c = 0; c < n; ++c)
        std::printf("%-26s %8.3f s %6.2f  %ld matches\n", choices[c].name, Median(times[c]),
                    Median(times[c]) / first, counts[c]);
    return 0;
}
