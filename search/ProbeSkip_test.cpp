#include "search/ProbeSkip.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

bool Holds(const ProbePair& p, const Bytes& block, int w) {
    const std::uint8_t x = block[static_cast<std::size_t>(w + p.At0)];
    const std::uint8_t y = block[static_cast<std::size_t>(w + p.At1)];
    return (x == p.A0 || x == p.B0) && (y == p.A1 || y == p.B1);
}

// The definitions, window by window.
int ForwardStop(const ProbePair& p, const Bytes& block, int w, int last) {
    for (; w + 63 <= last; w += 64)
        for (int k = 0; k < 64; ++k)
            if (Holds(p, block, w + k))
                return w;
    return w;
}

int BackwardStop(const ProbePair& p, const Bytes& block, int w) {
    for (; w >= 63; w -= 64)
        for (int k = 0; k < 64; ++k)
            if (Holds(p, block, w - k))
                return w;
    return w;
}

} // namespace

// Every kind of probe: one byte, two bytes one bit apart (the cases of a letter) and any
// two bytes, on blocks where both probes agree rarely, often or never.
TEST(ProbeSkip, StopsAtTheFirst64WindowsWhereBothProbesHold) {
    std::mt19937 rng(7);
    const std::uint8_t seconds[] = {0x00, 0x20, 0x01, 0x81, 0xC3, 0x10};
    for (int round = 0; round < 3000; ++round) {
        const int alphabet = round % 3 == 0 ? 256 : 4 + round % 29;
        std::uniform_int_distribution<int> byte(0, alphabet - 1);
        const int n = std::uniform_int_distribution<int>(0, 1500)(rng);
        Bytes block(static_cast<std::size_t>(n));
        for (auto& b : block)
            b = static_cast<std::uint8_t>(byte(rng));
        ProbePair p;
        const int m = std::uniform_int_distribution<int>(1, 32)(rng);
        p.At0 = std::uniform_int_distribution<int>(0, m - 1)(rng);
        p.At1 = std::uniform_int_distribution<int>(0, m - 1)(rng);
        p.A0 = static_cast<std::uint8_t>(byte(rng));
        p.A1 = static_cast<std::uint8_t>(byte(rng));
        p.B0 = p.A0 ^ seconds[round % 6];
        p.B1 = p.A1 ^ seconds[(round / 6) % 6];
        const int last = n - m;
        for (int start = 0; start < 64 && start <= last; start += 21) {
            const int wanted = ProbeSkipActive() ? ForwardStop(p, block, start, last) : start;
            ASSERT_EQ(SkipForward(p, block.data(), start, last), wanted) << round;
        }
        for (int start = last; start >= 0 && start > last - 64; start -= 21) {
            const int wanted = ProbeSkipActive() ? BackwardStop(p, block, start) : start;
            ASSERT_EQ(SkipBackward(p, block.data(), start), wanted) << round;
        }
    }
}

namespace {

bool InRun(const RunGroup& run, std::uint8_t x) {
    return x == run.A || x == run.B;
}

// What the skip takes as the class: the bytes that differ from A only where A and B do.
bool InWideRun(const RunGroup& run, std::uint8_t x) {
    return (x | (run.A ^ run.B)) == (run.A | run.B);
}

// m bytes of the class from w.
bool RunAt(const RunGroup& run, const Bytes& block, int w, int m) {
    for (int k = 0; k < m; ++k)
        if (!InRun(run, block[static_cast<std::size_t>(w + k)]))
            return false;
    return true;
}

// Whether one of the groups at grid + jg from `from` to `to` is wholly of the class as the
// skip takes it.
bool GroupBetween(const RunGroup& run, const Bytes& block, int grid, int from, int to) {
    for (int q = grid; q <= to; q += run.G) {
        bool whole = q >= from;
        for (int k = 0; whole && k < run.G; ++k)
            whole = InWideRun(run, block[static_cast<std::size_t>(q + k)]);
        if (whole)
            return true;
    }
    return false;
}

} // namespace

// Runs of every group size and kind of class (one byte, a letter's two cases, 0xFF and its
// capital), on blocks of stretches of the class of every length, with bytes the skip
// cannot tell from the class among the others: the skip passes over no window that starts
// a run of 2g - 1 bytes (the shortest that uses groups of g), and stops only at a group.
TEST(ProbeSkip, PassesOverNoRunAndStopsOnlyAtAGroup) {
    if (!ProbeSkipActive())
        GTEST_SKIP() << "no wide skips on this processor";
    std::mt19937 rng(9);
    const std::uint8_t seconds[] = {0x00, 0x20, 0x60};
    for (int round = 0; round < 2000; ++round) {
        RunGroup run;
        run.G = 2 << (round % 3);
        run.A = static_cast<std::uint8_t>(rng());
        run.B = run.A ^ seconds[(round / 4) % 3];
        const int m = 2 * run.G - 1;
        Bytes block;
        const int n = std::uniform_int_distribution<int>(0, 1500)(rng);
        while (static_cast<int>(block.size()) < n) {
            const int stretch = std::uniform_int_distribution<int>(0, 3 * run.G)(rng);
            for (int k = 0; k < stretch; ++k)
                block.push_back(rng() % 2 ? run.A : run.B);
            // Another byte, or A with one of the bits in which B differs flipped: B when they
            // differ in one bit, otherwise a byte the skip takes for the class.
            const int differ = run.A ^ run.B;
            block.push_back(rng() % 4 ? static_cast<std::uint8_t>(run.A + 1 + rng() % 8)
                                      : static_cast<std::uint8_t>(run.A ^ (differ & -differ)));
        }
        block.resize(static_cast<std::size_t>(n));
        const int last = n - m;
        SCOPED_TRACE(round);
        for (int start = 0; start < 64 && start <= last; start += 21) {
            const int got = SkipRunForward(run, block.data(), start, last);
            ASSERT_EQ((got - start) % 64, 0);
            for (int w = start; w < got; ++w)
                ASSERT_FALSE(RunAt(run, block, w, m)) << "passed over " << w;
            ASSERT_TRUE(got + 63 > last || GroupBetween(run, block, start, got, got + 64));
        }
        for (int start = last; start >= 0 && start > last - 64; start -= 21) {
            const int got = SkipRunBackward(run, block.data(), start);
            ASSERT_EQ((start - got) % 64, 0);
            for (int w = start; w > got; --w)
                ASSERT_FALSE(RunAt(run, block, w, m)) << "passed over " << w;
            ASSERT_TRUE(got < 63 || GroupBetween(run, block, start + 1 - 64 * ((start + 1) / 64),
                                                 got - 63, got + 1));
        }
    }
}

TEST(ProbeSkip, CanBeTurnedOff) {
    const bool active = ProbeSkipActive();
    SetProbeSkip(false);
    EXPECT_FALSE(ProbeSkipActive());
    const Bytes block(1000, 0x11);
    EXPECT_EQ(SkipForward({0, 1, 0x22, 0x22, 0x22, 0x22}, block.data(), 0, 990), 0);
    SetProbeSkip(true);
    EXPECT_EQ(ProbeSkipActive(), active);
}
