#include "cli/FileFind.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr Long Chunk = FileScanChunk;

struct FreeDeleter {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<std::uint8_t, FreeDeleter>;

Buffer NewBuffer() {
    // Page-aligned, which the kernel copies into fastest.
    return Buffer(static_cast<std::uint8_t*>(std::aligned_alloc(4096, Chunk)));
}

// Consecutive chunks overlap by m - 1 bytes, so a match across the seam is found whole in
// the first one and never twice.
bool Backward(const ReadOnlyFile& file, Long size, const PatternScanner& scan, std::uint8_t* buffer,
              int* matches, const MatchSink& onMatches) {
    const int m = scan.Length();
    for (Long end = size; end >= m;) {
        const Long first = std::max<Long>(0, end - Chunk);
        const Long got = file.ReadAt(first, buffer, static_cast<std::size_t>(end - first));
        if (got < 0)
            return false;
        // A short read means the file has shrunk: only the bytes that arrived are searched.
        const int count = scan.BackwardAll(buffer, static_cast<int>(got), matches);
        onMatches(first, matches, count);
        if (first == 0)
            break;
        end = first + m - 1;
    }
    return true;
}

} // namespace

bool FindEveryMatch(const ReadOnlyFile& file, Long size, const PatternScanner& scan, bool backward,
                    bool countOnly, const MatchSink& onMatches) {
    if (scan.Length() < 1)
        return true;
    if (countOnly || !backward) // counted, in either direction the same matches
        return ScanFileForward(file, size, scan, countOnly, ParallelScanShapeFor(size), onMatches);
    const Buffer buffer = NewBuffer();
    if (!buffer)
        return false;
    std::vector<int> matches(static_cast<std::size_t>(Chunk)); // room for every window
    return Backward(file, size, scan, buffer.get(), matches.data(), onMatches);
}
