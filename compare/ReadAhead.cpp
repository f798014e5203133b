#include "compare/ReadAhead.h"

#include "compare/DiffEngine.h"
#include "core/BlockRead.h"

#include <algorithm>
#include <system_error>

namespace {

// Enough workers to outrun one thread's copy from the page cache several times over,
// leaving a core to the run itself.
constexpr unsigned MaxWorkers = 4;
// Chunks each worker may be ahead of the run.
constexpr unsigned ChunksPerWorker = 2;

unsigned WorkerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores < 2 ? 0 : std::min(MaxWorkers, cores - 1);
}

} // namespace

// The run reads this many chunks itself before any worker starts.
constexpr Long ChunksBeforeWorkers = 1;

ReadAhead::ReadAhead(const ReadOnlyFile& a, Long startA, Long sizeA, const ReadOnlyFile& b,
                     Long startB, Long sizeB)
    : FileA(a), FileB(b), StartA(startA), StartB(startB),
      Blocks(LongMax(0, LongMin(sizeA - startA, sizeB - startB)) / BlockSize),
      Chunks((Blocks + ReadAheadChunkBlocks - 1) / ReadAheadChunkBlocks) {}

ReadAhead::~ReadAhead() {
    {
        std::lock_guard<std::mutex> guard(Lock);
        Stopping = true;
    }
    Wanted.notify_all();
    for (std::thread& worker : Workers)
        worker.join();
}

// The workers go on from the run's chunk.
void ReadAhead::StartWorkers(Long chunk) {
    Started = true;
    const unsigned workers = WorkerCount();
    Window.resize(std::max(1u, workers * ChunksPerWorker));
    NextChunk = RunChunk = chunk;
    // Everything a worker needs is had before the first one starts, so a worker never
    // fails once running and a claimed chunk is always published.
    Buffers.resize(static_cast<std::size_t>(2 * BlockSize) * workers);
    Workers.reserve(workers);
    try {
        for (unsigned w = 0; w < workers; ++w)
            Workers.emplace_back([this, w] { Work(Buffers.data() + 2 * BlockSize * w); });
    } catch (const std::system_error&) {
        // Fewer workers, or none: the run reads what they do not.
    }
}

void ReadAhead::Work(std::uint8_t* blocks) {
    Long chunk = 0;
    while (Claim(chunk))
        ReadChunk(chunk, blocks, blocks + BlockSize);
}

// The next chunk that no worker has taken, once it is within the window ahead of the run.
bool ReadAhead::Claim(Long& chunk) {
    std::unique_lock<std::mutex> guard(Lock);
    const auto size = static_cast<Long>(Window.size());
    Wanted.wait(guard,
                [&] { return Stopping || NextChunk >= Chunks || NextChunk < RunChunk + size; });
    if (Stopping || NextChunk >= Chunks)
        return false;
    chunk = NextChunk++;
    SlotOf(chunk) = {chunk, 0, false};
    return true;
}

// Publishes each leading block pair of the chunk that was read whole and found equal, and
// then that the chunk is done.
void ReadAhead::ReadChunk(Long chunk, std::uint8_t* blockA, std::uint8_t* blockB) {
    const Long first = chunk * ReadAheadChunkBlocks;
    const auto count = static_cast<int>(LongMin(ReadAheadChunkBlocks, Blocks - first));
    int n = 0;
    for (; n < count; ++n) {
        const Long offset = (first + n) * BlockSize;
        if (Stopping.load(std::memory_order_relaxed) ||
            FileA.ReadAt(StartA + offset, blockA, BlockSize) != BlockSize ||
            FileB.ReadAt(StartB + offset, blockB, BlockSize) != BlockSize ||
            EqualRun(blockA, blockB, BlockSize) != BlockSize)
            break;
        if (n + 1 < count)
            Publish(chunk, n + 1, false);
    }
    Publish(chunk, n, true);
}

ReadAhead::Slot& ReadAhead::SlotOf(Long chunk) {
    return Window[static_cast<std::size_t>(chunk % static_cast<Long>(Window.size()))];
}

void ReadAhead::Publish(Long chunk, int equalBlocks, bool final) {
    {
        std::lock_guard<std::mutex> guard(Lock);
        // A chunk the run has passed may have lost its slot to a later one.
        Slot& slot = SlotOf(chunk);
        if (slot.Chunk != chunk)
            return;
        slot.EqualBlocks = equalBlocks;
        slot.Final = final;
    }
    Done.notify_all();
}

// Moves the run to the chunk and waits until the block at index in it is known to be equal
// or the chunk is done; nothing is known when no worker will read it.
void ReadAhead::Fetch(Long chunk, int index) {
    if (!Started)
        StartWorkers(chunk);
    std::unique_lock<std::mutex> guard(Lock);
    if (RunChunk != chunk) {
        RunChunk = chunk;
        // A chunk the run has passed is of no more use: the workers go on from here.
        NextChunk = std::max(NextChunk, chunk);
        Wanted.notify_all();
    }
    CachedChunk = chunk;
    if (Workers.empty()) {
        CachedEqual = 0;
        CachedFinal = true;
        return;
    }
    const Slot& slot = SlotOf(chunk);
    Done.wait(guard,
              [&] { return slot.Chunk == chunk && (slot.Final || slot.EqualBlocks > index); });
    CachedEqual = slot.EqualBlocks;
    CachedFinal = slot.Final;
}

bool ReadAhead::KnownEqual(Long offset) {
    if (offset < 0 || offset % BlockSize != 0 || offset / BlockSize >= Blocks)
        return false;
    const Long block = offset / BlockSize;
    const Long chunk = block / ReadAheadChunkBlocks;
    const auto index = static_cast<int>(block % ReadAheadChunkBlocks);
    if (chunk < ChunksBeforeWorkers)
        return false;
    if (chunk != CachedChunk || (!CachedFinal && index >= CachedEqual))
        Fetch(chunk, index);
    return index < CachedEqual;
}
