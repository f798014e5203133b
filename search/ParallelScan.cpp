#include "search/ParallelScan.h"

#include "core/OffsetMath.h"
#include "core/OrderedPieces.h"
#include "view/VisibleMatches.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <new>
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
enum class Reached { Whole, Short, Failed, Stopped };

// What the chunks are searched with: the pattern's length, and every window's match of a
// block into out, or only their count where out is null.
struct ChunkSearch {
    int Length = 0;
    std::function<int(const std::uint8_t* block, int n, int* out)> Find;
};

// The windows that start in [first, end - m] of the file, read in chunks that overlap by
// m - 1 bytes. Each chunk's matches go to add(offset from first, indices, count), which says
// how the scan goes on: from Counting on, matches is not used.
template <typename Add>
Reached ScanRange(const ReadOnlyFile& file, Long first, Long end, const ChunkSearch& search,
                  std::uint8_t* buffer, int* matches, int& error, const Add& add) {
    const int m = search.Length;
    for (Long at = first; at <= end - m;) {
        const Long want = std::min(Chunk, end - at);
        errno = 0;
        const Long got = file.ReadAt(at, buffer, static_cast<std::size_t>(want));
        if (got < 0) {
            error = errno;
            return Reached::Failed;
        }
        const ScanGoesOn next = add(at - first, matches, search.Find(buffer, static_cast<int>(got), matches));
        if (next == ScanGoesOn::Stopped)
            return Reached::Stopped;
        if (next == ScanGoesOn::Counting)
            matches = nullptr;
        if (got < want)
            return Reached::Short;
        at += got - (m - 1);
    }
    return Reached::Whole;
}

bool OneThread(const ReadOnlyFile& file, Long size, const ChunkSearch& search, bool countOnly,
               const FinderSink& onMatches) {
    const Buffer buffer = NewBuffer();
    if (!buffer) {
        errno = ENOMEM;
        return false;
    }
    std::vector<int> matches(countOnly ? 0 : static_cast<std::size_t>(Chunk)); // every window
    int error = 0;
    const Reached reached =
        ScanRange(file, 0, size, search, buffer.get(), countOnly ? nullptr : matches.data(), error,
                  [&](Long at, const int* x, int n) { return onMatches(at, x, n); });
    errno = error;
    return reached != Reached::Failed;
}

// One piece's results, kept until the caller has given them.
struct Piece {
    Reached How = Reached::Whole;
    int Error = 0;
    bool Counted = false; // only counted: At is empty
    int Count = 0;        // a piece holds at most 2^30 windows
    std::vector<int> At;  // offsets from the piece's start
};

// What a worker keeps between its pieces.
struct Worker {
    bool Tried = false;
    bool Ready = false;
    Buffer Bytes;
    std::vector<int> Matches;
};

// Reads and scans piece `index` into its results with the worker's buffers.
void ScanPiece(const ReadOnlyFile& file, Long size, const ChunkSearch& search, bool countOnly, Long stretch,
               Long index, Worker& worker, Piece& piece) {
    if (!worker.Tried) {
        worker.Tried = true;
        worker.Bytes = NewBuffer();
        worker.Ready = worker.Bytes != nullptr;
    }
    // Room for every window, once a piece lists them.
    if (worker.Ready && !countOnly && worker.Matches.empty()) {
        try {
            worker.Matches.resize(static_cast<std::size_t>(Chunk));
        } catch (const std::bad_alloc&) {
            worker.Ready = false;
        }
    }
    const Long first = index * stretch;
    const Long end = std::min(size, first + stretch + search.Length - 1);
    piece.At.clear();
    piece.Counted = countOnly;
    piece.Count = 0;
    piece.Error = ENOMEM;
    piece.How = Reached::Failed;
    if (!worker.Ready)
        return;
    try {
        piece.How = ScanRange(file, first, end, search, worker.Bytes.get(), countOnly ? nullptr : worker.Matches.data(),
                              piece.Error, [&](Long at, const int* x, int n) {
                                  piece.Count += n;
                                  if (x == nullptr)
                                      return ScanGoesOn::Counting;
                                  const std::size_t had = piece.At.size();
                                  piece.At.resize(had + static_cast<std::size_t>(n));
                                  for (int k = 0; k < n; ++k)
                                      piece.At[had + static_cast<std::size_t>(k)] = static_cast<int>(at) + x[k];
                                  return ScanGoesOn::Listing;
                              });
    } catch (const std::bad_alloc&) {
        piece.Error = ENOMEM;
        piece.How = Reached::Failed;
    }
}

bool ManyThreads(const ReadOnlyFile& file, Long size, const ChunkSearch& search, bool countOnly, int threads,
                 Long stretch, const FinderSink& onMatches) {
    const Long pieces = DivUp(std::max<Long>(0, size - search.Length + 1), stretch);
    const int slots = threads * PiecesPerThread;
    std::vector<Piece> ring(static_cast<std::size_t>(slots));
    std::vector<Worker> workers(static_cast<std::size_t>(threads));
    // Once the caller only counts, the pieces begun after that only count too.
    std::atomic<bool> counting{countOnly};
    bool read = true;
    const bool ran = RunOrderedPieces(
        pieces, threads, slots,
        [&](int worker, int slot, Long index) {
            ScanPiece(file, size, search, counting.load(std::memory_order_relaxed), stretch, index,
                      workers[static_cast<std::size_t>(worker)], ring[static_cast<std::size_t>(slot)]);
        },
        [&](int slot, Long index) {
            const Piece& piece = ring[static_cast<std::size_t>(slot)];
            const ScanGoesOn next =
                onMatches(index * stretch, piece.Counted ? nullptr : piece.At.data(), piece.Count);
            if (next == ScanGoesOn::Counting)
                counting.store(true, std::memory_order_relaxed);
            if (piece.How == Reached::Failed) {
                errno = piece.Error;
                read = false;
            }
            // A short read: the file ends within this piece now.
            return next != ScanGoesOn::Stopped && piece.How == Reached::Whole;
        });
    if (!ran) // the caller scans it all itself
        return OneThread(file, size, search, countOnly, onMatches);
    return read;
}

bool Scan(const ReadOnlyFile& file, Long size, const ChunkSearch& search, bool countOnly,
          const ParallelScanShape& shape, const FinderSink& onMatches) {
    if (search.Length < 1)
        return true;
    if (shape.Threads <= 1 || shape.Stretch < 1 || shape.Stretch > (Long{1} << 30))
        return OneThread(file, size, search, countOnly, onMatches);
    return ManyThreads(file, size, search, countOnly, shape.Threads, shape.Stretch, onMatches);
}

} // namespace

ParallelScanShape ParallelScanShapeFor(Long size) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    if (size < ParallelFrom || cores < 2)
        return {1, Stretch};
    return {std::min(MostThreads, cores), Stretch};
}

bool ScanFileForward(const ReadOnlyFile& file, Long size, const PatternScanner& scan,
                     bool countOnly, const ParallelScanShape& shape, const MatchSink& onMatches) {
    const ChunkSearch search{scan.Length(), [&scan](const std::uint8_t* block, int n, int* out) {
                                 return out ? scan.ForwardAll(block, n, out) : scan.CountAll(block, n);
                             }};
    return Scan(file, size, search, countOnly, shape, [&](Long first, const int* at, int count) {
        onMatches(first, at, count);
        return countOnly ? ScanGoesOn::Counting : ScanGoesOn::Listing;
    });
}

bool ScanFileForward(const ReadOnlyFile& file, Long size, const MatchFinder& finder,
                     const ParallelScanShape& shape, const FinderSink& onMatches) {
    const ChunkSearch search{finder.Length(), [&finder](const std::uint8_t* block, int n, int* out) {
                                 return out ? finder.FindAll(block, n, out) : finder.CountAll(block, n);
                             }};
    return Scan(file, size, search, false, shape, onMatches);
}
