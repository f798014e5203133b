#include "cli/FileFind.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Large enough that the read calls cost little, small enough that a chunk is still in the
// core's cache when it is scanned right after the read.
constexpr Long Chunk = Long{256} << 10;

struct FreeDeleter {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<std::uint8_t, FreeDeleter>;

Buffer NewBuffer() {
    // Page-aligned, which the kernel copies into fastest.
    return Buffer(static_cast<std::uint8_t*>(std::aligned_alloc(4096, Chunk)));
}

// Consecutive chunks overlap by m - 1 bytes, so a match across the seam is found whole in
// the second one and never twice: a window lies wholly in at most one of them.
bool Forward(const ReadOnlyFile& file, Long size, const PatternScanner& scan, std::uint8_t* buffer,
             int* matches, const MatchSink& onMatches) {
    const int m = scan.Length();
    for (Long at = 0; at <= size - m;) {
        const Long want = LongMin(Chunk, size - at);
        const Long got = file.ReadAt(at, buffer, static_cast<std::size_t>(want));
        if (got < 0)
            return false;
        const int n = static_cast<int>(got);
        const int count = matches ? scan.ForwardAll(buffer, n, matches) : scan.CountAll(buffer, n);
        onMatches(at, matches, count);
        if (got < want)
            return true; // the file has shrunk and ends here now
        at += got - (m - 1);
    }
    return true;
}

bool Backward(const ReadOnlyFile& file, Long size, const PatternScanner& scan, std::uint8_t* buffer,
              int* matches, const MatchSink& onMatches) {
    const int m = scan.Length();
    for (Long end = size; end >= m;) {
        const Long first = LongMax(0, end - Chunk);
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
    const Buffer buffer = NewBuffer();
    if (!buffer)
        return false;
    if (countOnly) // in either direction the same matches
        return Forward(file, size, scan, buffer.get(), nullptr, onMatches);
    std::vector<int> matches(static_cast<std::size_t>(Chunk)); // room for every window
    return backward ? Backward(file, size, scan, buffer.get(), matches.data(), onMatches)
                    : Forward(file, size, scan, buffer.get(), matches.data(), onMatches);
}
