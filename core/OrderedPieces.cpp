#include "core/OrderedPieces.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

class Ring {
public:
    Ring(Long pieces, int slots, const PieceBuilder& build)
        : Pieces(pieces), Slots(slots), Build(build), Built(static_cast<std::size_t>(slots), -1) {}

    // The caller's side: each piece in turn, as soon as it is built.
    void Take(const PieceTaker& take) {
        for (Long i = 0; i < Pieces; ++i) {
            const int slot = PieceSlot(i, Slots);
            {
                std::unique_lock<std::mutex> guard(Lock);
                Ready.wait(guard, [&] { return Built[static_cast<std::size_t>(slot)] == i; });
            }
            if (!take(slot, i))
                return;
            {
                std::lock_guard<std::mutex> guard(Lock);
                Taken = i + 1;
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
                Built[static_cast<std::size_t>(slot)] = index;
            }
            Ready.notify_one();
        }
    }

private:
    // The next piece that no worker has taken on, once its slot has been taken from.
    bool Claim(Long& index) {
        std::unique_lock<std::mutex> guard(Lock);
        Room.wait(guard, [&] { return Stopping || Next >= Pieces || Next < Taken + Slots; });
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
    std::vector<Long> Built;       // the piece each slot holds, once built
    Long Next = 0;                 // the next piece a worker takes on
    Long Taken = 0;                // the pieces the caller has taken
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
