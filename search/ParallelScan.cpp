#include "search/ParallelScan.h"

#include "core/OffsetMath.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr Long Chunk = FileScanChunk;
// A piece of work: large enough that handing it over costs little, small enough that the
// matches of the pieces waiting for the caller stay a few megabytes where every byte matches.
constexpr Long Stretch = Long{1} << 20;
// Below this a file is scanned on one thread: the threads' start is a good part of the time.
constexpr Long ParallelFrom = Long{16} << 20;
// Threads that copy from the page cache at once before the copies stop adding up here.
constexpr int MostThreads = 4;
// Pieces that may be ahead of the caller for each thread.
constexpr int PiecesPerThread = 3;

struct FreeDeleter {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<std::uint8_t, FreeDeleter>;

Buffer NewBuffer() {
    // Page-aligned, which the kernel copies into fastest.
    return Buffer(static_cast<std::uint8_t*>(std::aligned_alloc(4096, Chunk)));
}

// How the scan of [first, end) went: a short read means the file ends within it now.
enum class Reached { Whole, Short, Failed };

// The windows that start in [first, end - m] of the file, read in chunks that overlap by
// m - 1 bytes. Each chunk's matches go to add(offset from first, indices, count).
template <typename Add>
Reached ScanRange(const ReadOnlyFile& file, Long first, Long end, const PatternScanner& scan,
                  std::uint8_t* buffer, int* matches, int& error, const Add& add) {
    const int m = scan.Length();
    for (Long at = first; at <= end - m;) {
        const Long want = std::min(Chunk, end - at);
        errno = 0;
        const Long got = file.ReadAt(at, buffer, static_cast<std::size_t>(want));
        if (got < 0) {
            error = errno;
            return Reached::Failed;
        }
        const int n = static_cast<int>(got);
        add(at - first, matches, matches ? scan.ForwardAll(buffer, n, matches) : scan.CountAll(buffer, n));
        if (got < want)
            return Reached::Short;
        at += got - (m - 1);
    }
    return Reached::Whole;
}

bool OneThread(const ReadOnlyFile& file, Long size, const PatternScanner& scan, bool countOnly,
               const MatchSink& onMatches) {
    const Buffer buffer = NewBuffer();
    if (!buffer) {
        errno = ENOMEM;
        return false;
    }
    std::vector<int> matches(countOnly ? 0 : static_cast<std::size_t>(Chunk)); // every window
    int error = 0;
    const Reached reached = ScanRange(file, 0, size, scan, buffer.get(), countOnly ? nullptr : matches.data(),
                                      error, [&](Long at, const int* x, int n) { onMatches(at, x, n); });
    errno = error;
    return reached != Reached::Failed;
}

// One piece's results, kept until the caller has given them.
struct Piece {
    Long Index = -1; // the piece whose results these are, once Done
    bool Done = false;
    Reached How = Reached::Whole;
    int Error = 0;
    int Count = 0;       // a piece holds at most 2^30 windows
    std::vector<int> At; // offsets from the piece's start
};

class Scan {
public:
    Scan(const ReadOnlyFile& file, Long size, const PatternScanner& scan, bool countOnly, int threads,
         Long stretch)
        : File(file), Size(size), Scanner(scan), CountOnly(countOnly), StretchBytes(stretch),
          Pieces(DivUp(std::max<Long>(0, size - scan.Length() + 1), stretch)),
          Ring(static_cast<std::size_t>(threads * PiecesPerThread)), Threads(threads) {}

    bool Run(const MatchSink& onMatches) {
        std::vector<std::thread> workers;
        try {
            for (int t = 0; t < Threads; ++t)
                workers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            if (workers.empty()) // the caller scans it all itself
                return OneThread(File, Size, Scanner, CountOnly, onMatches);
        }
        const bool read = Deliver(onMatches);
        {
            std::lock_guard<std::mutex> guard(Lock);
            Stopping = true;
        }
        Room.notify_all();
        for (std::thread& worker : workers)
            worker.join();
        return read;
    }

private:
    Piece& SlotOf(Long index) { return Ring[static_cast<std::size_t>(index % static_cast<Long>(Ring.size()))]; }

    // The caller's side: each piece's matches in turn, as soon as they are there.
    bool Deliver(const MatchSink& onMatches) {
        for (Long i = 0; i < Pieces; ++i) {
            Piece& piece = SlotOf(i);
            {
                std::unique_lock<std::mutex> guard(Lock);
                Ready.wait(guard, [&] { return piece.Index == i && piece.Done; });
            }
            const Long first = i * StretchBytes;
            onMatches(first, CountOnly ? nullptr : piece.At.data(), piece.Count);
            if (piece.How == Reached::Failed) {
                errno = piece.Error;
                return false;
            }
            if (piece.How == Reached::Short)
                return true; // the file ends within this piece now
            {
                std::lock_guard<std::mutex> guard(Lock);
                Given = i + 1;
            }
            Room.notify_all();
        }
        return true;
    }

    // The next piece that no thread has taken, once its place in the ring is free.
    bool Claim(Long& index) {
        std::unique_lock<std::mutex> guard(Lock);
        Room.wait(guard, [&] {
            return Stopping || Next >= Pieces || Next < Given + static_cast<Long>(Ring.size());
        });
        if (Stopping || Next >= Pieces)
            return false;
        index = Next++;
        Piece& piece = SlotOf(index);
        piece.Index = index;
        piece.Done = false;
        return true;
    }

    void Work() {
        const Buffer buffer = NewBuffer();
        std::vector<int> matches;
        bool ready = buffer != nullptr;
        try {
            if (!CountOnly)
                matches.resize(static_cast<std::size_t>(Chunk));
        } catch (const std::bad_alloc&) {
            ready = false;
        }
        const int m = Scanner.Length();
        Long index = 0;
        while (Claim(index)) {
            Piece& piece = SlotOf(index);
            const Long first = index * StretchBytes;
            const Long end = std::min(Size, first + StretchBytes + m - 1);
            piece.At.clear();
            piece.Count = 0;
            piece.Error = ENOMEM;
            piece.How = Reached::Failed;
            if (ready) {
                try {
                    piece.How = ScanRange(File, first, end, Scanner, buffer.get(),
                                          CountOnly ? nullptr : matches.data(), piece.Error,
                                          [&](Long at, const int* x, int n) {
                                              piece.Count += n;
                                              if (x == nullptr)
                                                  return;
                                              const std::size_t had = piece.At.size();
                                              piece.At.resize(had + static_cast<std::size_t>(n));
                                              for (int k = 0; k < n; ++k)
                                                  piece.At[had + static_cast<std::size_t>(k)] =
                                                      static_cast<int>(at) + x[k];
                                          });
                } catch (const std::bad_alloc&) {
                    piece.Error = ENOMEM;
                    piece.How = Reached::Failed;
                }
            }
            {
                std::lock_guard<std::mutex> guard(Lock);
                piece.Done = true;
            }
            Ready.notify_one();
        }
    }

    const ReadOnlyFile& File;
    const Long Size;
    const PatternScanner& Scanner;
    const bool CountOnly;
    const Long StretchBytes;
    const Long Pieces;
    std::vector<Piece> Ring;
    const int Threads;

    std::mutex Lock;
    std::condition_variable Ready; // a piece is done
    std::condition_variable Room;  // the caller has given a piece, or the scan stops
    Long Next = 0;                 // the next piece a thread takes
    Long Given = 0;                // the pieces the caller has given
    bool Stopping = false;
};

} // namespace

ParallelScanShape ParallelScanShapeFor(Long size) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    if (size < ParallelFrom || cores < 2)
        return {1, Stretch};
    return {std::min(MostThreads, cores), Stretch};
}

bool ScanFileForward(const ReadOnlyFile& file, Long size, const PatternScanner& scan,
                     bool countOnly, const ParallelScanShape& shape, const MatchSink& onMatches) {
    if (scan.Length() < 1)
        return true;
    if (shape.Threads <= 1 || shape.Stretch < 1 || shape.Stretch > (Long{1} << 30))
        return OneThread(file, size, scan, countOnly, onMatches);
    Scan run(file, size, scan, countOnly, shape.Threads, shape.Stretch);
    return run.Run(onMatches);
}
