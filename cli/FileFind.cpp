#include "cli/FileFind.h"

#include <cstdlib>
#include <memory>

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
             const std::function<void(Long)>& onMatch) {
    const int m = scan.Length();
    for (Long at = 0; at + m <= size;) {
        const Long want = LongMin(Chunk, size - at);
        const Long got = file.ReadAt(at, buffer, static_cast<std::size_t>(want));
        if (got < 0)
            return false;
        const int n = static_cast<int>(got);
        for (int from = 0; from <= n - m;) {
            const int r = scan.Forward(buffer + from, n - from);
            if (r < 0)
                break;
            onMatch(at + from + r);
            from += r + 1;
        }
        if (got < want)
            return true; // the file has shrunk and ends here now
        at += got - (m - 1);
    }
    return true;
}

bool Backward(const ReadOnlyFile& file, Long size, const PatternScanner& scan, std::uint8_t* buffer,
              const std::function<void(Long)>& onMatch) {
    const int m = scan.Length();
    for (Long end = size; end >= m;) {
        const Long first = LongMax(0, end - Chunk);
        const Long got = file.ReadAt(first, buffer, static_cast<std::size_t>(end - first));
        if (got < 0)
            return false;
        // A short read means the file has shrunk: only the bytes that arrived are searched.
        for (int stop = static_cast<int>(got); stop >= m;) {
            const int r = scan.Backward(buffer, stop);
            if (r < 0)
                break;
            onMatch(first + r);
            stop = r + m - 1; // the next match ends before this one's last byte
        }
        if (first == 0)
            break;
        end = first + m - 1;
    }
    return true;
}

} // namespace

bool FindEveryMatch(const ReadOnlyFile& file, Long size, const PatternScanner& scan, bool backward,
                    const std::function<void(Long)>& onMatch) {
    if (scan.Length() < 1)
        return true;
    const Buffer buffer = NewBuffer();
    if (!buffer)
        return false;
    return backward ? Backward(file, size, scan, buffer.get(), onMatch)
                    : Forward(file, size, scan, buffer.get(), onMatch);
}
