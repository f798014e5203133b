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

TEST(ProbeSkip, CanBeTurnedOff) {
    const bool active = ProbeSkipActive();
    SetProbeSkip(false);
    EXPECT_FALSE(ProbeSkipActive());
    const Bytes block(1000, 0x11);
    EXPECT_EQ(SkipForward({0, 1, 0x22, 0x22, 0x22, 0x22}, block.data(), 0, 990), 0);
    SetProbeSkip(true);
    EXPECT_EQ(ProbeSkipActive(), active);
}
