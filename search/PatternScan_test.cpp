#include "platform/CharSet.h"
#include "search/PatternScan.h"
#include "search/PatternScanner.h"
#include "search/ProbeSkip.h"
#include "tests/ScanOracle.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The definitions: the smallest and the largest index of a window equal to the pattern.
int Leftmost(const Bytes& pattern, const Bytes& block) {
    const std::vector<Long> at = MatchOffsets(block, pattern);
    return at.empty() ? -1 : static_cast<int>(at.front());
}

int Rightmost(const Bytes& pattern, const Bytes& block) {
    const std::vector<Long> at = MatchOffsets(block, pattern);
    return at.empty() ? -1 : static_cast<int>(at.back());
}

// A scanner made for one block, with match case.
int Forward(const Bytes& p, const Bytes& b) {
    return PatternScanner(p.data(), static_cast<int>(p.size()), nullptr)
        .Forward(b.data(), static_cast<int>(b.size()));
}
int Backward(const Bytes& p, const Bytes& b) {
    return PatternScanner(p.data(), static_cast<int>(p.size()), nullptr)
        .Backward(b.data(), static_cast<int>(b.size()));
}

// Random bytes from a small alphabet, so that matches, near misses and case pairs are
// common.
Bytes RandomBytes(std::mt19937& rng, const Bytes& alphabet, int count) {
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    Bytes out(static_cast<std::size_t>(count));
    for (auto& b : out)
        b = alphabet[pick(rng)];
    return out;
}

} // namespace

TEST(PatternScan, ScannersGiveTheLeftmostAndRightmostMatch) {
    std::mt19937 rng(1);
    const Bytes alphabets[] = {
        {0x41, 0x42}, {0x00, 0x01, 0x02, 0xFF}, {0x10, 0x20, 0x30, 0x40, 0x50}};
    std::uniform_int_distribution<int> blockLength(0, 300), shortLength(1, 4),
        anyLength(1, MaxPatternLength);
    for (int round = 0; round < 20000; ++round) {
        const Bytes& alphabet = alphabets[round % 3];
        const Bytes block = RandomBytes(rng, alphabet, blockLength(rng));
        Bytes pattern =
            RandomBytes(rng, alphabet, round % 4 == 0 ? anyLength(rng) : shortLength(rng));
        // Often take the pattern from the block itself so that long patterns match too.
        if (round % 2 == 0 && block.size() >= pattern.size()) {
            const auto at = rng() % (block.size() - pattern.size() + 1);
            pattern.assign(block.begin() + static_cast<long>(at),
                           block.begin() + static_cast<long>(at + pattern.size()));
        }
        ASSERT_EQ(Forward(pattern, block), Leftmost(pattern, block)) << round;
        ASSERT_EQ(Backward(pattern, block), Rightmost(pattern, block)) << round;
    }
}

TEST(PatternScan, FoldedScannersEqualScanningAFoldedCopy) {
    std::mt19937 rng(2);
    // Both cases of letters, the ANSI accented pairs, the multiplication sign, the special
    // ANSI pairs 8A/9A and 9F/FF, and OEM accented capitals.
    const Bytes alphabet = {0x41, 0x61, 0x5A, 0x7A, 0xC0, 0xE0, 0xD7, 0xF7,
                            0xDE, 0xFE, 0x8A, 0x9A, 0x9F, 0xFF, 0x80, 0x87};
    std::uniform_int_distribution<int> blockLength(0, 200), patternLength(1, 3);
    for (int round = 0; round < 20000; ++round) {
        const bool isAnsi = round % 2 == 0;
        const Bytes block = RandomBytes(rng, alphabet, blockLength(rng));
        const Bytes pattern = Folded(RandomBytes(rng, alphabet, patternLength(rng)), isAnsi);
        const Bytes folded = Folded(block, isAnsi);
        const auto m = static_cast<int>(pattern.size());
        const auto n = static_cast<int>(block.size());
        const PatternScanner scan(pattern.data(), m, &FoldTableFor(isAnsi));
        ASSERT_EQ(scan.Forward(block.data(), n), Leftmost(pattern, folded)) << round;
        ASSERT_EQ(scan.Backward(block.data(), n), Rightmost(pattern, folded)) << round;
    }
}

TEST(PatternScan, OneBytePatternsAtEitherEndOfABlock) {
    Bytes block(100, 0x20);
    block.front() = 0x41;
    block.back() = 0x42;
    const struct {
        std::uint8_t byte;
        int forward;
        int backward;
    } cases[] = {{0x41, 0, 0}, {0x42, 99, 99}, {0x20, 1, 98}, {0x43, -1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(Forward({c.byte}, block), c.forward) << int(c.byte);
        EXPECT_EQ(Backward({c.byte}, block), c.backward) << int(c.byte);
    }
    EXPECT_EQ(Forward({0x41}, {0x41}), 0);
    EXPECT_EQ(Backward({0x41}, {0x41}), 0);
}

TEST(PatternScan, NothingIsFoundInBlocksShorterThanThePattern) {
    EXPECT_EQ(Forward({0x41, 0x41}, {0x41}), -1);
    EXPECT_EQ(Backward({0x41, 0x41}, {0x41}), -1);
    EXPECT_EQ(Forward({}, {0x41}), -1);
    EXPECT_EQ(Backward({}, {0x41}), -1);
    EXPECT_EQ(Forward({0x41}, {}), -1);
}

TEST(PatternScan, OemFoldingChangesOnlyAsciiCapitals) {
    Bytes all(256);
    for (int b = 0; b < 256; ++b)
        all[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(b);
    Bytes folded = all;
    EXPECT_EQ(FoldOemCase(folded.data(), folded.size()), 256u);
    for (int b = 0; b < 256; ++b) {
        const int expected = (b >= 0x41 && b <= 0x5A) ? b + 0x20 : b;
        EXPECT_EQ(folded[static_cast<std::size_t>(b)], expected) << b;
    }
    // The accented capitals of the ANSI set (0xC0 to 0xDE) stay exact under the OEM font.
    EXPECT_EQ(Folded({0xC0, 0xC9, 0xDE}, false), (Bytes{0xC0, 0xC9, 0xDE}));
    EXPECT_EQ(Folded({0xC0, 0xC9, 0xDE}, true), (Bytes{0xE0, 0xE9, 0xFE}));
}

TEST(PatternScan, FoldTablesAreTheBufferFoldings) {
    for (bool isAnsi : {true, false}) {
        for (int b = 0; b < 256; ++b) {
            std::uint8_t one = static_cast<std::uint8_t>(b);
            FoldCase(&one, 1, isAnsi);
            EXPECT_EQ(FoldTableFor(isAnsi).Map[static_cast<std::size_t>(b)], one) << b;
            if (isAnsi) {
                EXPECT_EQ(one, AnsiLower(static_cast<std::uint8_t>(b))) << b;
            }
        }
    }
}

TEST(PatternScan, PatternFromHexText) {
    const struct {
        const char* hex;
        bool ok;
        Bytes bytes;
    } cases[] = {
        {"41", true, {0x41}}, {"4a4B00ff", true, {0x4A, 0x4B, 0x00, 0xFF}},
        {"", false, {}},      {"4", false, {}},
        {"414", false, {}},   {"4G", false, {}},
        {"4 ", false, {}},    {"-1", false, {}},
    };
    for (const auto& c : cases) {
        Bytes pattern = {0x99};
        EXPECT_EQ(PatternFromHex(c.hex, pattern), c.ok) << c.hex;
        EXPECT_EQ(pattern, c.ok ? c.bytes : Bytes{0x99}) << c.hex;
    }
    Bytes pattern;
    EXPECT_TRUE(PatternFromHex(std::string(64, 'f'), pattern));
    EXPECT_EQ(pattern, Bytes(32, 0xFF));
    EXPECT_FALSE(PatternFromHex(std::string(66, 'f'), pattern));
    EXPECT_FALSE(PatternFromHex(std::string("4\0", 2), pattern));
}

namespace {

// Every match of the scanner against the definition, for one block and pattern; mode 0
// matches case, 1 folds ANSI, 2 folds OEM.
void ExpectEveryMatch(const Bytes& block, const Bytes& pattern, int mode, int round) {
    const int m = static_cast<int>(pattern.size());
    const bool isAnsi = mode == 1;
    const Bytes wanted = mode == 0 ? pattern : Folded(pattern, isAnsi);
    const Bytes seen = mode == 0 ? block : Folded(block, isAnsi);
    std::vector<int> expected;
    for (const Long at : MatchOffsets(seen, wanted))
        expected.push_back(static_cast<int>(at));
    const PatternScanner scan(wanted.data(), m, mode == 0 ? nullptr : &FoldTableFor(isAnsi));
    const int n = static_cast<int>(block.size());
    std::vector<int> out(block.size() + 1);
    out.resize(static_cast<std::size_t>(scan.ForwardAll(block.data(), n, out.data())));
    ASSERT_EQ(out, expected) << round;
    out.resize(block.size() + 1);
    out.resize(static_cast<std::size_t>(scan.BackwardAll(block.data(), n, out.data())));
    ASSERT_EQ(out, std::vector<int>(expected.rbegin(), expected.rend())) << round;
    ASSERT_EQ(scan.CountAll(block.data(), n), static_cast<int>(expected.size())) << round;
    ASSERT_EQ(scan.Forward(block.data(), n), expected.empty() ? -1 : expected.front()) << round;
    ASSERT_EQ(scan.Backward(block.data(), n), expected.empty() ? -1 : expected.back()) << round;
}

} // namespace

TEST(PatternScan, ScannerListsAndCountsEveryMatchOfABlock) {
    std::mt19937 rng(3);
    // Runs of one byte, case pairs and bytes of no case, so that repeated-byte patterns,
    // patterns of two-byte probes and exact ones all occur.
    const Bytes alphabets[] = {{0x00, 0x01}, {0x41, 0x61, 0x42}, {0x00, 0xFF, 0x9F, 0x48, 0x8B}};
    std::uniform_int_distribution<int> blockLength(0, 400), patternLength(1, MaxPatternLength);
    for (int round = 0; round < 6000; ++round) {
        const Bytes& alphabet = alphabets[round % 3];
        const Bytes block = RandomBytes(rng, alphabet, blockLength(rng));
        const int m = round % 3 == 0 ? patternLength(rng) : 1 + round % 5;
        Bytes pattern = RandomBytes(rng, alphabet, m);
        if (round % 2 == 0)
            std::fill(pattern.begin(), pattern.end(), pattern[0]);
        ExpectEveryMatch(block, pattern, round % 3, round);
    }
}

// Long blocks where matches are few and far apart, so that the wide skip (where the
// processor has it) passes over most of them; the results are those of the narrow scan
// and of the definition alike.
TEST(PatternScan, WideAndNarrowScansFindTheSameMatches) {
    Bytes alphabet;
    for (int x = 0; x < 256; ++x)
        alphabet.push_back(static_cast<std::uint8_t>(x));
    const Bytes letters = {0x41, 0x61, 0x42, 0x62, 0x9F, 0xFF, 0x8A, 0x9A, 0x00, 0x30};
    std::uniform_int_distribution<int> blockLength(0, 3000), patternLength(1, MaxPatternLength);
    for (const bool wide : {true, false}) {
        SetProbeSkip(wide);
        std::mt19937 rng(11);
        for (int round = 0; round < 1500; ++round) {
            Bytes block = RandomBytes(rng, alphabet, blockLength(rng));
            const int m = patternLength(rng);
            Bytes pattern = RandomBytes(rng, letters, m);
            if (round % 4 == 0)
                std::fill(pattern.begin(), pattern.end(), pattern[0]);
            // A few copies, some in the other case, some at the ends of the block.
            const int n = static_cast<int>(block.size());
            for (int copy = 0; copy < round % 4 && m <= n; ++copy) {
                const int at = copy == 0   ? 0
                               : copy == 1 ? n - m
                                           : std::uniform_int_distribution<int>(0, n - m)(rng);
                for (int k = 0; k < m; ++k) {
                    std::uint8_t b = pattern[static_cast<std::size_t>(k)];
                    if (round % 3 != 0 && b >= 0x41 && b <= 0x62 && (k + copy) % 2)
                        b ^= 0x20;
                    block[static_cast<std::size_t>(at + k)] = b;
                }
            }
            ExpectEveryMatch(block, pattern, round % 3, round);
        }
    }
    SetProbeSkip(true);
}

// Runs of one byte class of every length, from single bytes to stretches longer than the
// 64 windows the scanner takes at a time, apart by 1 to 41 bytes of another class: the
// matches of runs of 1 to 32 bytes at every place a run may begin and end, alone in the
// scanner's step or among others.
TEST(PatternScan, RunsAreFoundWhateverTheLengthOfTheStretches) {
    const struct {
        Bytes runBytes; // the class, the first byte being the pattern's
        std::uint8_t other;
        int mode;
    } cases[] = {
        {{0x00}, 0x01, 0},       // zeros, exact
        {{0xFF}, 0xFE, 0},       // 0xFF, exact
        {{0x61, 0x41}, 0x62, 1}, // a and A, ignoring case in ANSI
        {{0xFF, 0x9F}, 0x00, 1}, // 0xFF and its capital in ANSI
        {{0x61, 0x41}, 0x00, 2}, // a and A, ignoring case in OEM
    };
    std::mt19937 rng(5);
    // Mostly about as long as the patterns, so that runs of exactly m bytes fall at every
    // place relative to the scanner's steps.
    std::uniform_int_distribution<int> shortStretch(0, 40), longStretch(0, 200);
    for (const bool wide : {true, false}) {
        SetProbeSkip(wide);
        for (const auto& c : cases) {
            for (int round = 0; round < 60; ++round) {
                Bytes block;
                while (block.size() < 2000) {
                    const int length = rng() % 4 ? shortStretch(rng) : longStretch(rng);
                    const Bytes run = RandomBytes(rng, c.runBytes, length);
                    block.insert(block.end(), run.begin(), run.end());
                    const int gap = rng() % 3 ? 1 + shortStretch(rng) : 1;
                    block.insert(block.end(), static_cast<std::size_t>(gap), c.other);
                }
                for (int m = 1; m <= MaxPatternLength; ++m)
                    ExpectEveryMatch(block, Bytes(static_cast<std::size_t>(m), c.runBytes[0]),
                                     c.mode, round);
            }
        }
    }
    SetProbeSkip(true);
}
