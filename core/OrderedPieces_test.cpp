#include "core/OrderedPieces.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Pieces that take different times to build, so that later ones are often done first.
void Unevenly(Long index) {
    for (Long k = (index * 7919) % 13; k > 0; --k)
        std::this_thread::yield();
}

struct Ran {
    bool Started = false;
    std::vector<Long> Taken;
    std::string Fault;
    Long Builds = 0;
};

Ran RunWith(Long pieces, int threads, int slots, Long stopAt = -1) {
    Ran run;
    std::vector<Long> held(static_cast<std::size_t>(std::max(slots, 1)), -1);
    auto busy = std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(std::max(threads, 1)));
    std::atomic<Long> taken{0}, builds{0};
    std::atomic<bool> fault{false};
    run.Started = RunOrderedPieces(
        pieces, threads, slots,
        [&](int worker, int slot, Long index) {
            builds++;
            if (worker < 0 || worker >= threads || busy[static_cast<std::size_t>(worker)].exchange(true) ||
                index >= taken.load() + slots || slot != PieceSlot(index, slots))
                fault = true;
            Unevenly(index);
            held[static_cast<std::size_t>(slot)] = index;
            busy[static_cast<std::size_t>(worker)] = false;
        },
        [&](int slot, Long index) {
            if (held[static_cast<std::size_t>(slot)] != index)
                run.Fault += " slot " + std::to_string(slot) + " held another piece than " + std::to_string(index);
            run.Taken.push_back(index);
            taken = index + 1;
            return index != stopAt;
        });
    if (fault)
        run.Fault += " a worker ran two pieces at once, or ran ahead of its slots";
    run.Builds = builds;
    return run;
}

} // namespace

// Every piece is built once and taken in order from the slot it was built in, whatever the
// threads and slots, and no worker runs further ahead than the slots allow.
TEST(OrderedPieces, GivesEveryPieceInOrderFromItsSlot) {
    for (const Long pieces : {0, 1, 3, 200})
        for (const int threads : {1, 2, 4, 7})
            for (const int slots : {1, 2, 5, 12}) {
                const Ran run = RunWith(pieces, threads, slots);
                const std::string what = std::to_string(pieces) + " pieces, " + std::to_string(threads) +
                                         " threads, " + std::to_string(slots) + " slots";
                ASSERT_TRUE(run.Started) << what;
                EXPECT_EQ(run.Fault, "") << what;
                EXPECT_EQ(run.Builds, pieces) << what;
                ASSERT_EQ(static_cast<Long>(run.Taken.size()), pieces) << what;
                for (Long i = 0; i < pieces; ++i)
                    EXPECT_EQ(run.Taken[static_cast<std::size_t>(i)], i) << what;
            }
}

// A taker that stops the run gets no piece after that one, and the workers build no more than
// the slots ahead of it.
TEST(OrderedPieces, StoppingTakesNothingFurther) {
    for (const int threads : {1, 3})
        for (const int slots : {1, 4}) {
            const Ran run = RunWith(1000, threads, slots, 10);
            ASSERT_TRUE(run.Started);
            EXPECT_EQ(run.Fault, "");
            ASSERT_EQ(run.Taken.size(), 11u);
            EXPECT_EQ(run.Taken.back(), 10);
            EXPECT_LE(run.Builds, 11 + slots);
        }
}

TEST(OrderedPieces, WithoutWorkersNothingIsBuilt) {
    const Ran run = RunWith(5, 0, 3);
    EXPECT_FALSE(run.Started);
    EXPECT_EQ(run.Builds, 0);
    EXPECT_TRUE(run.Taken.empty());
}
