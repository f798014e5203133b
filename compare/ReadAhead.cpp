#include "compare/ReadAhead.h"

#include "compare/DiffEngine.h"
#include "core/BlockRead.h"
#include "core/OffsetMath.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>

namespace {

// Enough workers to outrun one thread's copy from the page cache several times over,
// leaving a core to the comparison itself.
constexpr unsigned MaxWorkers = 4;
// Chunks each worker may be ahead of the comparison, once it has come far enough.
constexpr unsigned ChunksPerWorker = 4; // at least two: a block may reach into the next chunk
constexpr Long ChunkBytes = ReadAheadChunkBlocks / 4 * BlockSize;
// The chunks of the first chunk, which no worker reads.
constexpr Long FirstChunks = 4;
static_assert(FirstChunks * ChunkBytes == ReadAheadChunkBlocks * BlockSize);
// The differences noted in one chunk; past them the comparison compares the bytes itself.
constexpr int MaxDifferences = 4096;

unsigned ThreadsToUse() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores < 2 ? 0 : std::min(MaxWorkers, cores - 1);
}

} // namespace

ReadAheadCrew::ReadAheadCrew() {
    const unsigned workers = ThreadsToUse();
    Threads.reserve(workers);
    try {
        for (unsigned w = 0; w < workers; ++w)
            Threads.emplace_back([this] { Wait(); });
    } catch (const std::system_error&) {
        // Fewer threads, or none: the comparison reads what they do not.
    }
}

ReadAheadCrew::~ReadAheadCrew() {
    {
        std::lock_guard<std::mutex> guard(Lock);
        Quitting = true;
    }
    Changed.notify_all();
    for (std::thread& thread : Threads)
        thread.join();
}

// A thread that wakes only after the reader has let the crew go leaves it alone, so a run
// that ends before its threads are scheduled does not wait for them.
void ReadAheadCrew::Wait() {
    unsigned seen = 0;
    for (;;) {
        ReadAhead* job = nullptr;
        {
            std::unique_lock<std::mutex> guard(Lock);
            Changed.wait(guard, [&] { return Quitting || Generation != seen; });
            if (Quitting)
                return;
            seen = Generation;
            job = Job;
            if (job == nullptr)
                continue;
            ++Working;
        }
        job->Work();
        {
            std::lock_guard<std::mutex> guard(Lock);
            --Working;
        }
        Changed.notify_all();
    }
}

void ReadAheadCrew::Serve(ReadAhead& ahead) {
    {
        std::lock_guard<std::mutex> guard(Lock);
        Job = &ahead;
        ++Generation;
    }
    Changed.notify_all();
}

void ReadAheadCrew::Leave() {
    {
        std::lock_guard<std::mutex> guard(Lock);
        Job = nullptr;
    }
    // The threads still reading finish their block within microseconds; waking up from a
    // wait would take longer than that.
    for (int spin = 0; spin < 200 && Working.load(std::memory_order_acquire) != 0; ++spin)
        std::this_thread::yield();
    std::unique_lock<std::mutex> guard(Lock);
    Changed.wait(guard, [&] { return Working == 0; });
}

ReadAhead::ReadAhead(const ReadOnlyFile& a, Long startA, Long sizeA, const ReadOnlyFile& b,
                     Long startB, Long sizeB, ReadAheadCrew* crew)
    : Crew(crew), FileA(a), FileB(b), StartA(startA), StartB(startB),
      Common(LongMax(0, LongMin(sizeA - startA, sizeB - startB))),
      Chunks(DivUp(Common, ChunkBytes)), FirstBytes((crew ? 1 : FirstChunks) * ChunkBytes),
      NextChunk(crew ? 1 : FirstChunks) {}

ReadAhead::~ReadAhead() {
    {
        std::lock_guard<std::mutex> guard(Lock);
        Stopping = true;
    }
    Wanted.notify_all();
    for (std::thread& worker : Workers)
        worker.join();
    if (Crew && Started) {
        Crew->Leave();
        Crew->Slots = std::move(Window);
    }
}

Long ReadAhead::OffsetOf(Long posA, Long posB) const {
    const Long offset = posA - StartA;
    return offset >= 0 && offset == posB - StartB ? offset : -1;
}

void ReadAhead::StartWorkers() {
    Started = true;
    const unsigned workers = ThreadsToUse();
    if (Crew) {
        // The buffers of the last run, for chunks of this one.
        Window = std::move(Crew->Slots);
        for (Slot& slot : Window) {
            slot.Chunk = -1;
            slot.Busy = false;
        }
    }
    Window.resize(std::max(1u, workers * ChunksPerWorker));
    if (Crew) {
        {
            std::lock_guard<std::mutex> guard(Lock);
            WorkerCount = static_cast<unsigned>(Crew->Threads.size());
        }
        Crew->Serve(*this);
        return;
    }
    Workers.reserve(workers);
    try {
        for (unsigned w = 0; w < workers; ++w)
            Workers.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // Fewer workers, or none: the comparison reads what they do not.
    }
    WorkerCount = static_cast<unsigned>(Workers.size());
}

void ReadAhead::Work() {
    Long chunk = 0;
    Slot* slot = nullptr;
    while (Claim(chunk, slot))
        ReadChunk(chunk, *slot);
}

ReadAhead::Slot& ReadAhead::SlotOf(Long chunk) {
    return Window[static_cast<std::size_t>(chunk % static_cast<Long>(Window.size()))];
}

// The next chunk that no worker has taken, once its slot is free and it lies no more chunks
// past the comparison's than the comparison has gone through: at least the one after its
// own, or one for each thread of a crew.
bool ReadAhead::Claim(Long& chunk, Slot*& slot) {
    std::unique_lock<std::mutex> guard(Lock);
    const auto size = static_cast<Long>(Window.size());
    Wanted.wait(guard, [&] {
        const Long ahead = LongMin(size, LongMax(Crew ? WorkerCount : 1, RunChunk) + 1);
        return Stopping || NextChunk >= Chunks ||
               (NextChunk < RunChunk + ahead && !SlotOf(NextChunk).Busy);
    });
    if (Stopping || NextChunk >= Chunks)
        return false;
    chunk = NextChunk++;
    slot = &SlotOf(chunk);
    slot->Chunk = chunk;
    slot->Held = slot->Compared = 0;
    slot->Differences = 0;
    slot->Final = false;
    slot->Busy = true;
    return true;
}

// Reads the chunk a block pair at a time, compares each pair as long as the differences fit
// in the slot, and publishes each block. A short or failed read ends the chunk there: the
// comparison reads from that point itself and meets what the worker met.
void ReadAhead::ReadChunk(Long chunk, Slot& slot) {
    const Long first = chunk * ChunkBytes;
    const Long count = LongMin(ChunkBytes, Common - first);
    try {
        if (!slot.A) {
            slot.A = std::make_unique_for_overwrite<std::uint8_t[]>(ChunkBytes);
            slot.B = std::make_unique_for_overwrite<std::uint8_t[]>(ChunkBytes);
            slot.Differ = std::make_unique_for_overwrite<int[]>(MaxDifferences);
        }
    } catch (const std::bad_alloc&) {
        slot.A.reset();
        Publish(slot, chunk, 0, 0, 0, true);
        return;
    }
    std::uint8_t* a = slot.A.get();
    std::uint8_t* b = slot.B.get();
    Long held = 0, compared = 0;
    int differences = 0;
    while (held < count && !Stopping.load(std::memory_order_relaxed)) {
        const Long n = LongMin(BlockSize, count - held);
        const auto want = static_cast<std::size_t>(n);
        if (FileA.ReadAt(StartA + first + held, a + held, want) != n ||
            FileB.ReadAt(StartB + first + held, b + held, want) != n)
            break;
        const Long end = held + n;
        if (compared == held) {
            Long p = held;
            while (p < end) {
                p += EqualRun(a + p, b + p, static_cast<int>(end - p));
                if (p == end || differences == MaxDifferences)
                    break; // past the last noted difference the comparison compares itself
                slot.Differ[differences++] = static_cast<int>(p++);
            }
            compared = p;
        }
        held = end;
        if (!Publish(slot, chunk, held, compared, differences, held == count))
            return;
    }
    if (held < count)
        Publish(slot, chunk, held, compared, differences, true);
}

// False when the worker is to stop: the reader is closing, or the comparison has gone
// past the chunk.
bool ReadAhead::Publish(Slot& slot, Long chunk, Long held, Long compared, int differences,
                        bool final) {
    bool goOn = false;
    {
        std::lock_guard<std::mutex> guard(Lock);
        slot.Held = held;
        slot.Compared = compared;
        slot.Differences = differences;
        goOn = !final && !Stopping && chunk >= RunChunk;
        slot.Final = !goOn;
        slot.Busy = goOn;
    }
    Done.notify_all();
    if (!goOn)
        Wanted.notify_all(); // the slot is free for a later chunk
    return goOn;
}

// The comparison's chunk: the workers go on from there, and the slots of the chunks before
// it are free.
void ReadAhead::Advance(Long chunk) {
    if (chunk == RunChunk)
        return;
    {
        std::lock_guard<std::mutex> guard(Lock);
        RunChunk = chunk;
        NextChunk = std::max(NextChunk, chunk);
    }
    Wanted.notify_all();
}

// A crew's threads may be slow to wake: the comparison reads a chunk that none of them has
// taken yet itself, rather than wait for one, and they skip it.
bool ReadAhead::TakeOver(Long chunk) {
    if (chunk == Taken)
        return true;
    if (!Crew)
        return false;
    std::lock_guard<std::mutex> guard(Lock);
    if (NextChunk > chunk)
        return false;
    NextChunk = chunk + 1;
    Taken = chunk;
    return true;
}

// What is known of the chunk once need bytes of it are read or nothing more will be.
const ReadAhead::Known& ReadAhead::Learn(Long chunk, Long need) {
    if (Last.Chunk == chunk && (Last.Final || Last.Held >= need))
        return Last;
    if (WorkerCount == 0) {
        Last = {chunk, nullptr, 0, 0, 0, true};
        return Last;
    }
    std::unique_lock<std::mutex> guard(Lock);
    Slot& slot = SlotOf(chunk);
    Done.wait(guard, [&] { return slot.Chunk == chunk && (slot.Final || slot.Held >= need); });
    Last = {chunk, &slot, slot.Held, slot.Compared, slot.Differences, slot.Final};
    return Last;
}

// The first offset in [from, to) of the chunk where the files differ, or to; the bytes up
// to `to` are held.
Long ReadAhead::FirstDifference(const Known& k, Long from, Long to) const {
    Long at = from;
    if (from < k.Compared) {
        const int* noted = k.In->Differ.get();
        const int* next = std::lower_bound(noted, noted + k.Differences, from);
        const Long compared = LongMin(to, k.Compared);
        if (next != noted + k.Differences && *next < compared)
            return *next;
        at = compared;
    }
    if (at < to)
        at += EqualRun(k.In->A.get() + at, k.In->B.get() + at, static_cast<int>(to - at));
    return at;
}

Long ReadAhead::Agreeing(Long offset, Long length) {
    if (offset < 0 || length < 0 || offset + length > Common)
        return -1;
    if (offset < FirstBytes)
        return -1;
    Advance(offset / ChunkBytes);
    if (!Started)
        StartWorkers();
    for (Long done = 0; done < length;) {
        const Long at = offset + done, chunk = at / ChunkBytes, in = at - chunk * ChunkBytes;
        const Long part = LongMin(length - done, ChunkBytes - in);
        if (TakeOver(chunk))
            return -1;
        const Known& k = Learn(chunk, in + part);
        if (k.Held < in + part)
            return -1;
        const Long differ = FirstDifference(k, in, in + part);
        if (differ < in + part)
            return done + differ - in;
        done += part;
    }
    return length;
}

bool ReadAhead::Copy(Long offset, Long length, std::uint8_t* a, std::uint8_t* b) {
    if (!Started || offset < FirstBytes || length < 0 || offset + length > Common)
        return false;
    Advance(offset / ChunkBytes);
    for (Long done = 0; done < length;) {
        const Long at = offset + done, chunk = at / ChunkBytes, in = at - chunk * ChunkBytes;
        const Long part = LongMin(length - done, ChunkBytes - in);
        if (chunk == Taken)
            return false;
        const Known& k = Learn(chunk, in + part);
        if (k.Held < in + part)
            return false;
        std::memcpy(a + done, k.In->A.get() + in, static_cast<std::size_t>(part));
        std::memcpy(b + done, k.In->B.get() + in, static_cast<std::size_t>(part));
        done += part;
    }
    return true;
}
