#include "search/MatchScan.h"

#include "core/File.h"

#include <algorithm>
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

} // namespace

MatchScan::MatchScan(std::string path, std::shared_ptr<const MatchFinder> finder)
    : Path(std::move(path)), Finder(std::move(finder)), Worker([this] { Work(); }) {}

MatchScan::~MatchScan() {
    Stop();
    if (Worker.joinable())
        Worker.join();
}

void MatchScan::Stop() {
    StopWanted.store(true, std::memory_order_release);
}

void MatchScan::Work() {
    ReadOnlyFile file;
    Long size = 0;
    if (!OpenAndSize(Path, file, size)) {
        Status.store(State::CannotOpen, std::memory_order_release);
        return;
    }
    Total.store(size, std::memory_order_release);
    const int m = Finder->Length();
    // Page-aligned, which the kernel copies into fastest.
    const std::unique_ptr<std::uint8_t, FreeDeleter> buffer(
        static_cast<std::uint8_t*>(std::aligned_alloc(4096, Chunk)));
    std::vector<int> at(static_cast<std::size_t>(Chunk)); // room for every window
    if (!buffer || m < 1) {
        Status.store(State::ReadFailed, std::memory_order_release);
        return;
    }
    // Consecutive chunks overlap by m - 1 bytes, so a match across the seam is found whole
    // in the second one and never twice.
    for (Long first = 0; first <= size - m;) {
        if (StopWanted.load(std::memory_order_acquire)) {
            Status.store(State::Stopped, std::memory_order_release);
            return;
        }
        const Long want = std::min(Chunk, size - first);
        const Long got = file.ReadAt(first, buffer.get(), static_cast<std::size_t>(want));
        if (got < 0) {
            Status.store(State::ReadFailed, std::memory_order_release);
            return;
        }
        const int count = Finder->FindAll(buffer.get(), static_cast<int>(got), at.data());
        List.Add(first, at.data(), count);
        if (got < want)
            break; // the file has shrunk and ends here now
        Done.store(first + got, std::memory_order_release);
        first += got - (m - 1);
    }
    Done.store(size, std::memory_order_release);
    Status.store(State::Done, std::memory_order_release);
}
