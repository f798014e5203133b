// The pace a comparison could reach at best: files read whole by a few threads at once,
// nothing done with the bytes.
//   hexlark_read_threads THREADS FILE...
// Each thread takes the next 1 MiB of the files in turn and reads it in 256 KiB reads into a
// buffer of its own. Prints the bytes read; the scripts time it as a whole, beside the
// program, so that both pay for starting a process.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr long Read = 256 * 1024;
constexpr long Stretch = 1024 * 1024;

struct Input {
    int Fd;
    long Size;
};

long ReadAll(const std::vector<Input>& files, int threads) {
    long longest = 0;
    for (const Input& f : files)
        longest = std::max(longest, f.Size);
    const long pieces = (longest + Stretch - 1) / Stretch * static_cast<long>(files.size());
    std::atomic<long> next = 0, total = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            auto* buffer = static_cast<char*>(std::aligned_alloc(4096, Read));
            long bytes = 0;
            for (long p; (p = next.fetch_add(1)) < pieces;) {
                // Piece p of all the files, alternating between them as a comparison does.
                const std::size_t k = static_cast<std::size_t>(p) % files.size();
                const long at = p / static_cast<long>(files.size()) * Stretch;
                const long end = std::min(files[k].Size, at + Stretch);
                for (long pos = at; pos < end;) {
                    const ssize_t got = pread(files[k].Fd, buffer, static_cast<std::size_t>(std::min(Read, end - pos)), pos);
                    if (got <= 0)
                        break;
                    bytes += got;
                    pos += got;
                }
            }
            total += bytes;
            std::free(buffer);
        });
    for (std::thread& w : workers)
        w.join();
    return total;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: hexlark_read_threads THREADS FILE...\n");
        return 2;
    }
    const int threads = std::max(1, std::atoi(argv[1]));
    std::vector<Input> files;
    for (int a = 2; a < argc; ++a) {
        const int fd = open(argv[a], O_RDONLY);
        struct stat st {};
        if (fd < 0 || fstat(fd, &st) != 0) {
            std::fprintf(stderr, "cannot read %s\n", argv[a]);
            return 2;
        }
        files.push_back({fd, static_cast<long>(st.st_size)});
    }
    std::printf("%ld\n", ReadAll(files, threads));
    return 0;
}
