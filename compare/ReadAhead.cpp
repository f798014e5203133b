#include "compare/ReadAhead.h"

#include "compare/DiffEngine.h"
#include "core/BlockRead.h"
#include "core/CpuRelax.h"
#include "core/OffsetMath.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>

namespace {

// Enough workers to outrun one thread's copy from the page cache several times over,
// leaving a core to the comparison itself; six rather than four, as on a busy machine one
// of them is often off its core for a while.
constexpr unsigned MaxWorkers = 6;
// Chunks each worker may be ahead of the comparison, once it has come far enough.
constexpr unsigned ChunksPerWorker = 4; // at least two: a block may reach into the next chunk
constexpr Long ChunkBytes = ReadAheadChunkBlocks * BlockSize;
// Blocks read at once: fewer calls, and the two files' bytes still fit in the core's cache
// when they are compared.
constexpr Long ReadBlocks = 4;
// Blocks the comparison waits for at once when it has caught up with a worker.
constexpr Long WakeBlocks = 8;
static_assert(ChunkBytes / BlockSize <= 32, "a slot notes its kept blocks in 32 bits");
// How long the comparison looks again for bytes a worker is reading, after the worker last
// published some, before it sleeps until they are there (or reads them itself): on a busy
// machine a sleeping thread gets its core back only a turn of the scheduler later,
// milliseconds, while a worker reads a few blocks in tens of microseconds.
constexpr auto SpinFor = std::chrono::microseconds(300);
// How long a worker with no room to read into looks again for the comparison to move on
// before it sleeps: longer, as the comparison may be reading a chunk itself meanwhile.
constexpr auto IdleSpinFor = std::chrono::milliseconds(2);
// What a slot's reach counts per chunk: above any chunk's bytes.
constexpr Long ReachStride = Long{1} << 21;
static_assert(ChunkBytes < ReachStride - 1, "a chunk's bytes fit below the next chunk's reach");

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
                     Long startB, Long sizeB, ReadAheadCrew* crew, ReadAheadWait patience)
    : Crew(crew), Patience(patience), FileA(a), FileB(b), StartA(startA), StartB(startB),
      Common(std::max<Long>(0, std::min(sizeA - startA, sizeB - startB))),
      Chunks(DivUp(Common, ChunkBytes)), FirstBytes(ChunkBytes), NextChunk(1) {}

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
    Reach = std::make_unique<std::atomic<Long>[]>(Window.size());
    for (std::size_t k = 0; k < Window.size(); ++k)
        Reach[k].store(-1, std::memory_order_relaxed);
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
    // Each block pair is read here and compared while it is in this core's cache; only the
    // blocks the comparison may need again are copied into the slots, so that the bytes of
    // identical stretches pass through a few hundred kilobytes and never leave the cache.
    std::unique_ptr<std::uint8_t[]> scratch;
    try {
        scratch = std::make_unique_for_overwrite<std::uint8_t[]>(2 * ReadBlocks * BlockSize);
    } catch (const std::bad_alloc&) {
        return; // the comparison reads what this worker does not
    }
    Long chunk = 0;
    Slot* slot = nullptr;
    while (Claim(chunk, slot))
        ReadChunk(chunk, *slot, scratch.get(), scratch.get() + ReadBlocks * BlockSize);
}

std::atomic<Long>& ReadAhead::ReachOf(const Slot& slot) {
    return Reach[static_cast<std::size_t>(&slot - Window.data())];
}

Long ReadAhead::ReachAt(Long chunk, Long held) { return chunk * ReachStride + held; }

ReadAhead::Slot& ReadAhead::SlotOf(Long chunk) {
    return Window[static_cast<std::size_t>(chunk % static_cast<Long>(Window.size()))];
}

// The next chunk that no worker has taken, once its slot is free and it lies no more chunks
// past the comparison's than the comparison has gone through: at least the one after its
// own, or one for each thread of a crew.
bool ReadAhead::Claim(Long& chunk, Slot*& slot) {
    std::unique_lock<std::mutex> guard(Lock);
    const auto size = static_cast<Long>(Window.size());
    const auto free = [&] {
        const Long ahead = std::min(size, std::max<Long>(Crew ? WorkerCount : 1, RunChunk) + 1);
        return Stopping || NextChunk >= Chunks ||
               (NextChunk < RunChunk + ahead && !SlotOf(NextChunk).Busy);
    };
    // The comparison moves on within microseconds, a woken thread only a turn of the
    // scheduler later: look again for a while before sleeping.
    const auto until = std::chrono::steady_clock::now() + IdleSpinFor;
    while (!free() && std::chrono::steady_clock::now() < until) {
        const Long seen = RunChunk;
        guard.unlock();
        SpinUntil(until, [&] {
            return RunAt.load(std::memory_order_acquire) != seen || Stopping.load(std::memory_order_relaxed);
        });
        guard.lock();
    }
    ++Idle;
    Wanted.wait(guard, free);
    --Idle;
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

// Reads the chunk a few block pairs at a time, compares each pair as long as the differences fit
// in the slot, and publishes each block. A short or failed read ends the chunk there: the
// comparison reads from that point itself and meets what the worker met.
void ReadAhead::ReadChunk(Long chunk, Slot& slot, std::uint8_t* a, std::uint8_t* b) {
    const Long first = chunk * ChunkBytes;
    const Long count = std::min(ChunkBytes, Common - first);
    try {
        if (!slot.A) {
            slot.A = std::make_unique_for_overwrite<std::uint8_t[]>(ChunkBytes);
            slot.B = std::make_unique_for_overwrite<std::uint8_t[]>(ChunkBytes);
            slot.Differ = std::make_unique_for_overwrite<int[]>(MaxDifferences);
        }
    } catch (const std::bad_alloc&) {
        slot.A.reset();
        Publish(slot, chunk, 0, 0, 0, 0, true);
        return;
    }
    Long held = 0, compared = 0;
    int differences = 0;
    std::uint32_t kept = 0;
    // The bytes after a difference are copied for the comparison's look at it, which may reach
    // into the next block, of this chunk or the next one: so a chunk's first block is kept.
    bool keepNext = true;
    while (held < count && !Stopping.load(std::memory_order_relaxed)) {
        const Long n = std::min(ReadBlocks * BlockSize, count - held);
        const auto want = static_cast<std::size_t>(n);
        const Long gotA = FileA.ReadAt(StartA + first + held, a, want);
        const Long gotB = gotA > 0 ? FileB.ReadAt(StartB + first + held, b, want) : 0;
        // After a short read, the whole blocks that came are still known.
        const Long got = std::max<Long>(0, std::min(gotA, gotB));
        const Long use = got == n ? n : got / BlockSize * BlockSize;
        for (Long block = held; block < held + use; block += BlockSize) {
            const Long end = std::min(block + BlockSize, held + use);
            const int before = differences;
            if (compared == block) {
                Long p = block;
                while (p < end) {
                    p += EqualRun(a + (p - held), b + (p - held), static_cast<int>(end - p));
                    if (p == end || differences == MaxDifferences)
                        break; // past the last noted difference the comparison compares itself
                    slot.Differ[differences++] = static_cast<int>(p++);
                }
                compared = p;
            }
            // A block with a difference, or one not compared, is looked at again.
            const bool again = differences > before || compared < end;
            if (keepNext || again) {
                const auto length = static_cast<std::size_t>(end - block);
                std::memcpy(slot.A.get() + block, a + (block - held), length);
                std::memcpy(slot.B.get() + block, b + (block - held), length);
                kept |= std::uint32_t{1} << (block / BlockSize);
            }
            keepNext = again;
        }
        held += use;
        if (use < n)
            break;
        if (!Publish(slot, chunk, held, compared, differences, kept, held == count))
            return;
    }
    if (held < count)
        Publish(slot, chunk, held, compared, differences, kept, true);
}

// False when the worker is to stop: the reader is closing, or the comparison has gone
// past the chunk.
bool ReadAhead::Publish(Slot& slot, Long chunk, Long held, Long compared, int differences,
                        std::uint32_t kept, bool final) {
    bool goOn = false, awaited = false, idle = false;
    {
        std::lock_guard<std::mutex> guard(Lock);
        slot.Held = held;
        slot.Compared = compared;
        slot.Differences = differences;
        slot.Kept = kept;
        goOn = !final && !Stopping && chunk >= RunChunk;
        slot.Final = !goOn;
        slot.Busy = goOn;
        ReachOf(slot).store(ReachAt(chunk, slot.Final ? ReachStride - 1 : held), std::memory_order_release);
        // Waking a thread costs more than reading a block: only the one that waits for these
        // bytes is woken, and the workers only when a slot is free and one of them waits.
        awaited = AwaitedChunk == chunk && (!goOn || held >= AwaitedHeld);
        idle = !goOn && Idle > 0;
    }
    if (awaited)
        Done.notify_all();
    if (idle)
        Wanted.notify_all(); // the slot is free for a later chunk
    return goOn;
}

// The comparison's chunk: the workers go on from there, and the slots of the chunks before
// it are free.
void ReadAhead::Advance(Long chunk) {
    if (chunk == RunChunk)
        return;
    bool idle = false;
    {
        std::lock_guard<std::mutex> guard(Lock);
        RunChunk = chunk;
        RunAt.store(chunk, std::memory_order_release);
        NextChunk = std::max(NextChunk, chunk);
        idle = Idle > 0;
    }
    if (idle)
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
        Last = {chunk, nullptr, 0, 0, 0, 0, true};
        return Last;
    }
    Slot& slot = SlotOf(chunk);
    const auto ready = [&] { return slot.Chunk == chunk && (slot.Final || slot.Held >= need); };
    // The bytes are due within microseconds while the worker goes on publishing every few
    // blocks: look again rather than sleep, until it has published nothing for a while.
    const Long wanted = ReachAt(chunk, need);
    Long seen = ReachOf(slot).load(std::memory_order_acquire);
    auto until = std::chrono::steady_clock::now() + SpinFor;
    for (int look = 1; seen < wanted; ++look) {
        CpuRelax();
        const Long now = ReachOf(slot).load(std::memory_order_acquire);
        if (now != seen) {
            seen = now;
            until = std::chrono::steady_clock::now() + SpinFor;
        } else if (look % 64 == 0 && std::chrono::steady_clock::now() > until) {
            break;
        }
    }
    std::unique_lock<std::mutex> guard(Lock);
    if (!ready() && Patience == ReadAheadWait::Briefly) {
        // The worker has been put off its core: the comparison reads the rest of the chunk
        // itself rather than wait a turn of the scheduler for it.
        Last = {chunk, nullptr, 0, 0, 0, 0, true};
        return Last;
    }
    if (!ready()) {
        // Waiting means the worker is still reading the chunk: waking once it has read a few
        // blocks more, some microseconds later, saves a wake-up for each of them.
        AwaitedChunk = chunk;
        AwaitedHeld = std::min(need + (WakeBlocks - 1) * BlockSize,
                               std::min(ChunkBytes, Common - chunk * ChunkBytes));
        AwaitedHeld = std::max(AwaitedHeld, need);
        Done.wait(guard, [&] {
            return slot.Chunk == chunk && (slot.Final || slot.Held >= AwaitedHeld);
        });
        AwaitedChunk = -1;
    }
    Last = {chunk, &slot, slot.Held, slot.Compared, slot.Differences, slot.Kept, slot.Final};
    return Last;
}

bool ReadAhead::Known::Holds(Long in, Long length) const {
    for (Long block = in / BlockSize; block * BlockSize < in + length; ++block)
        if ((Kept >> block & 1) == 0)
            return false;
    return true;
}

// The first offset in [from, to) of the chunk where the files differ, or to; the bytes up
// to `to` are held.
Long ReadAhead::FirstDifference(const Known& k, Long from, Long to) const {
    Long at = from;
    if (from < k.Compared) {
        const int* noted = k.In->Differ.get();
        const int* next = std::lower_bound(noted, noted + k.Differences, from);
        const Long compared = std::min(to, k.Compared);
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
        const Long part = std::min(length - done, ChunkBytes - in);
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
        const Long part = std::min(length - done, ChunkBytes - in);
        if (chunk == Taken)
            return false;
        const Known& k = Learn(chunk, in + part);
        if (k.Held < in + part || !k.Holds(in, part))
            return false;
        std::memcpy(a + done, k.In->A.get() + in, static_cast<std::size_t>(part));
        std::memcpy(b + done, k.In->B.get() + in, static_cast<std::size_t>(part));
        done += part;
    }
    return true;
}
