#include "core/OrderedPieces.h"

#include "core/CpuRelax.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// A thread put to sleep gets its core back a turn of the scheduler later, which on a busy
// machine is milliseconds, while a piece takes a fraction of one: each side looks again for
// a while before it sleeps. The caller, whom every piece waits for, looks longer; a worker
// with no room has pieces built ahead of the caller, which keep the caller busy while the
// worker wakes.
constexpr auto TakerSpin = std::chrono::microseconds(1000);
constexpr auto WorkerSpin = std::chrono::microseconds(200);

// Looks at done() until it holds or `spin` has passed; whether it holds.
template <typename Done>
bool SpinFor(std::chrono::microseconds spin, const Done& done) {
    return SpinUntil(std::chrono::steady_clock::now() + spin, done);
}

class Ring {
public:
    Ring(Long pieces, int slots, const PieceBuilder& build)
        : Pieces(pieces), Slots(slots), Build(build),
          Built(std::make_unique<std::atomic<Long>[]>(static_cast<std::size_t>(slots))) {
        for (int s = 0; s < slots; ++s)
            Built[static_cast<std::size_t>(s)].store(-1, std::memory_order_relaxed);
    }

    // The caller's side: each piece in turn, as soon as it is built.
    void Take(const PieceTaker& take) {
        for (Long i = 0; i < Pieces; ++i) {
            const int slot = PieceSlot(i, Slots);
            const auto built = [&] {
                return Built[static_cast<std::size_t>(slot)].load(std::memory_order_acquire) == i;
            };
            if (!SpinFor(TakerSpin, built)) {
                std::unique_lock<std::mutex> guard(Lock);
                Ready.wait(guard, built);
            }
            if (!take(slot, i))
                return;
            {
                std::lock_guard<std::mutex> guard(Lock);
                Taken.store(i + 1, std::memory_order_release);
            }
            Room.notify_all();
        }
    }

    void Stop() {
        {
            std::lock_guard<std::mutex> guard(Lock);
            Stopping = true;
        }
        Room.notify_all();
    }

    void Work(int worker) {
        Long index = 0;
        while (Claim(index)) {
            const int slot = PieceSlot(index, Slots);
            Build(worker, slot, index);
            {
                std::lock_guard<std::mutex> guard(Lock);
                Built[static_cast<std::size_t>(slot)].store(index, std::memory_order_release);
            }
            Ready.notify_one();
        }
    }

private:
    // The next piece that no worker has taken on, once its slot has been taken from.
    bool Claim(Long& index) {
        std::unique_lock<std::mutex> guard(Lock);
        const auto free = [&] { return Stopping || Next >= Pieces || Next < Taken.load() + Slots; };
        if (!free()) {
            // The caller frees a slot with every piece it takes: look for that without the lock.
            const Long wanted = Next - Slots + 1;
            guard.unlock();
            SpinFor(WorkerSpin, [&] { return Taken.load(std::memory_order_acquire) >= wanted; });
            guard.lock();
            Room.wait(guard, free);
        }
        if (Stopping || Next >= Pieces)
            return false;
        index = Next++;
        return true;
    }

    const Long Pieces;
    const int Slots;
    const PieceBuilder& Build;

    std::mutex Lock;
    std::condition_variable Ready; // a piece is built
    std::condition_variable Room;  // the caller has taken a piece, or the run stops
    // The piece each slot holds, once built; set under the lock, looked at without it too.
    std::unique_ptr<std::atomic<Long>[]> Built;
    Long Next = 0;                 // the next piece a worker takes on
    std::atomic<Long> Taken = 0;   // the pieces the caller has taken; set under the lock
    bool Stopping = false;
};

} // namespace

bool RunOrderedPieces(Long pieces, int threads, int slots, const PieceBuilder& build,
                      const PieceTaker& take) {
    if (threads < 1 || slots < 1)
        return false;
    Ring ring(pieces, slots, build);
    std::vector<std::thread> workers;
    try {
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&ring, t] { ring.Work(t); });
    } catch (const std::system_error&) {
        if (workers.empty())
            return false;
    }
    ring.Take(take);
    ring.Stop();
    for (std::thread& worker : workers)
        worker.join();
    return true;
}
