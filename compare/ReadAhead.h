#pragma once
// Reads two files ahead of a comparison, on worker threads. Each worker takes a chunk: the
// same stretch of both files, at the same distance from their starts. It reads the chunk a
// few blocks at a time and compares each block pair right after reading it, while the bytes
// are still in that core's cache, noting where the files differ. The blocks with a difference,
// the block after each and the chunk's first block stay here until the comparison has gone
// past them (the bytes of identical stretches are not copied again, which would cost more
// than reading them), so the comparison learns from here how far the files agree from any
// offset, takes from here the bytes it needs after a difference, and never reads what a
// worker has read. One reader serves every run of a listing of differences
// that goes on at the same distance from both starts.
//
// A run that ends within a few blocks would pay more for starting threads than it saves: so
// the workers start only once the comparison has gone through its first chunk itself, and
// they read at most as many chunks ahead as the comparison has gone through, so that a run
// that ends soon after leaves little read for nothing. A worker reports every few blocks as
// it reads them, so the comparison waits for little more than it would read itself.

#include "core/File.h"
#include "core/Helpers.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Blocks of a chunk, about 1 MiB of each file; the comparison reads the first chunk itself.
inline constexpr Long ReadAheadChunkBlocks = 32;

class ReadAhead;

// A chunk's place in the reader's window: the chunk's bytes in both files and the offsets
// where they differ.
struct ReadAheadSlot {
    Long Chunk = -1;
    Long Held = 0;       // the leading bytes read in both files
    Long Compared = 0;   // the leading bytes compared, at most Held
    int Differences = 0; // the offsets in the chunk where the files differ, below Compared
    std::uint32_t Kept = 0; // the blocks whose bytes are held in A and B, one bit each
    bool Final = false;  // nothing more is read into the chunk
    bool Busy = false;   // a worker is reading into the slot
    std::unique_ptr<std::uint8_t[]> A, B;
    std::unique_ptr<int[]> Differ;
};

// Worker threads kept from one comparison to the next, for runs of Next Difference that
// follow each other: they wait without a file open until a reader hands them its chunks,
// so a run reads ahead after its first chunk without starting a thread.
class ReadAheadCrew {
public:
    ReadAheadCrew();
    // Stops the threads and waits for them.
    ~ReadAheadCrew();
    ReadAheadCrew(const ReadAheadCrew&) = delete;
    ReadAheadCrew& operator=(const ReadAheadCrew&) = delete;

private:
    friend class ReadAhead;
    // Every thread works for the reader until it stops; Leave waits until all have left it.
    void Serve(ReadAhead& ahead);
    void Leave();
    void Wait();

    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<ReadAheadSlot> Slots; // lent to each reader, with the bytes they hold
    ReadAhead* Job = nullptr;
    unsigned Generation = 0;
    std::atomic<unsigned> Working = 0;
    bool Quitting = false;
    std::vector<std::thread> Threads;
};

// Whether the comparison waits for a chunk that a worker is still reading however long that
// takes, or only for a moment before it reads the rest of the chunk itself: a worker that
// has been put off its core by other work would otherwise hold up the comparison, and with
// it the workers ahead, which soon have no room to read into.
enum class ReadAheadWait { Always, Briefly };

class ReadAhead {
public:
    // Reads the bytes that both files hold from startA and startB on, given their sizes
    // when the comparison began. Without a crew, no worker starts until the comparison has
    // gone through its first ReadAheadChunkBlocks blocks. A crew's threads, ready at no
    // cost, read from the second of their own chunks on, as many ahead as there are threads;
    // waking them takes time, so the comparison reads a chunk itself that none has taken.
    ReadAhead(const ReadOnlyFile& a, Long startA, Long sizeA, const ReadOnlyFile& b, Long startB,
              Long sizeB, ReadAheadCrew* crew = nullptr, ReadAheadWait patience = ReadAheadWait::Always);
    // Stops the workers and waits for them: the files may be closed afterwards.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The offset from the starts of positions in the two files, or -1 when they do not lie
    // at the same distance from them.
    Long OffsetOf(Long posA, Long posB) const;

    // How many of the length bytes at offset, in each file, agree: length when all do, the
    // offset of the first difference in them otherwise; -1 when a worker has not read them
    // all (in the first chunk, after a short or failed read, past the files' common part).
    // Waits for bytes that a worker is still reading (with ReadAheadWait::Briefly, only while
    // the worker goes on publishing: -1 once it has stalled). Offsets must not decrease from one
    // call to the next: the bytes before the last offset asked for are let go.
    Long Agreeing(Long offset, Long length);

    // Copies the length bytes at offset of each file, when a worker has read them all.
    bool Copy(Long offset, Long length, std::uint8_t* a, std::uint8_t* b);

private:
    using Slot = ReadAheadSlot;
    // What the comparison last learnt of one chunk; read without the lock.
    struct Known {
        Long Chunk = -1;
        Slot* In = nullptr;
        Long Held = 0;
        Long Compared = 0;
        int Differences = 0;
        std::uint32_t Kept = 0;
        bool Final = true;
        // Whether the bytes [in, in + length) of the chunk are held.
        bool Holds(Long in, Long length) const;
    };

    void StartWorkers();
    void Work();
    bool Claim(Long& chunk, Slot*& slot);
    void ReadChunk(Long chunk, Slot& slot, std::uint8_t* a, std::uint8_t* b);
    bool Publish(Slot& slot, Long chunk, Long held, Long compared, int differences,
                 std::uint32_t kept, bool final);
    Slot& SlotOf(Long chunk); // under Lock
    // A slot's reach: where its chunk's reading stands, as ReachAt(chunk, held bytes), set
    // when it is published, so that the comparison can look at it without the lock.
    std::atomic<Long>& ReachOf(const Slot& slot);
    static Long ReachAt(Long chunk, Long held);
    void Advance(Long chunk);
    bool TakeOver(Long chunk);
    const Known& Learn(Long chunk, Long need);
    Long FirstDifference(const Known& k, Long from, Long to) const;

    friend class ReadAheadCrew;

    ReadAheadCrew* const Crew;
    const ReadAheadWait Patience;
    const ReadOnlyFile& FileA;
    const ReadOnlyFile& FileB;
    const Long StartA;
    const Long StartB;
    const Long Common; // the bytes both files hold from their starts
    const Long Chunks;
    const Long FirstBytes; // what the comparison reads itself

    std::mutex Lock;
    std::condition_variable Done;       // a chunk was published
    std::condition_variable Wanted;     // the comparison moved on, or must stop
    std::vector<Slot> Window;           // chunk k is in Window[k % size]
    std::unique_ptr<std::atomic<Long>[]> Reach; // each slot's reach
    Long NextChunk;                     // the next chunk a worker claims
    Long RunChunk = 0;                  // the chunk the comparison is in
    std::atomic<Long> RunAt = 0;        // the same, for workers to look at without the lock
    Long AwaitedChunk = -1;             // the chunk the comparison waits for, if any
    Long AwaitedHeld = 0;               // and the bytes of it it waits for
    unsigned Idle = 0;                  // the workers waiting for a chunk to read
    std::atomic<bool> Stopping = false; // set under Lock, read between blocks without it
    std::vector<std::thread> Workers;
    unsigned WorkerCount = 0; // threads of its own or of the crew

    bool Started = false; // the comparison's own: whether it has started the workers
    Long Taken = -1;      // the last chunk it took over from a crew
    Known Last;
};
