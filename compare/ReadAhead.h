#pragma once
// Reads the whole blocks of a comparison run ahead of it, on worker threads. Each worker
// takes a chunk of block pairs, reads the same stretch of both files a block at a time and
// compares it itself, so the bytes stay in that core's cache; the run only learns how many
// leading block pairs of the chunk were equal when read. Whatever else happens in a chunk
// (a difference, a short or failed read) the run reads those blocks again itself.
//
// Most runs of Next Difference end within a few blocks, where starting threads would cost
// more than they save; so the run reads its first chunk itself, and the workers start only
// once it has found a whole chunk equal. A worker reports each block as it is read, so the
// run waits at most for one block, as if it read the block itself, also on a slow disk.

#include "core/File.h"
#include "core/Helpers.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// Block pairs per chunk: about 1 MiB of each file.
inline constexpr Long ReadAheadChunkBlocks = 32;

class ReadAhead {
public:
    // Reads the whole blocks that both files hold from startA and startB on, given their
    // sizes when the run began. No worker starts until the run reaches the second chunk.
    ReadAhead(const ReadOnlyFile& a, Long startA, Long sizeA, const ReadOnlyFile& b, Long startB,
              Long sizeB);
    // Stops the workers and waits for them: the files may be closed afterwards.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // True when a worker read the whole blocks at startA + offset and startB + offset and
    // found them equal. Waits for a chunk that a worker is still reading. Offsets must not
    // decrease from one call to the next.
    bool KnownEqual(Long offset);

private:
    struct Slot {
        Long Chunk = -1;
        int EqualBlocks = 0; // the leading blocks read and found equal so far
        bool Final = false;  // the worker is done with the chunk
    };

    void StartWorkers(Long chunk);
    void Work(std::uint8_t* blocks);
    bool Claim(Long& chunk);
    void ReadChunk(Long chunk, std::uint8_t* blockA, std::uint8_t* blockB);
    Slot& SlotOf(Long chunk); // under Lock
    void Publish(Long chunk, int equalBlocks, bool final);
    void Fetch(Long chunk, int index);

    const ReadOnlyFile& FileA;
    const ReadOnlyFile& FileB;
    const Long StartA;
    const Long StartB;
    const Long Blocks; // whole block pairs both files hold from their starts
    const Long Chunks;

    std::mutex Lock;
    std::condition_variable Done;       // a chunk was published
    std::condition_variable Wanted;     // the run moved on, or must stop
    std::vector<Slot> Window;           // chunk k is in Window[k % size], at most size ahead
    Long NextChunk = 0;                 // the next chunk a worker claims
    Long RunChunk = 0;                  // the chunk the run is in
    std::atomic<bool> Stopping = false; // set under Lock, read between blocks without it
    std::vector<std::uint8_t> Buffers;  // two blocks for each worker
    std::vector<std::thread> Workers;

    bool Started = false;  // the run's own: whether it has started the workers
    Long CachedChunk = -1; // the run's own copy of what it last learnt of its chunk
    int CachedEqual = 0;
    bool CachedFinal = false;
};
