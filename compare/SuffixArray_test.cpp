/*
 * Checks the suffix sorter's order and shared lengths, first against results written out by hand,
 * then against a plain sort that compares suffixes symbol by symbol. Each test reuses one sorter
 * across its inputs, so buffers left from a longer sequence are exercised by a shorter one. The
 * random sequences are seeded, so a failing round number can be reproduced.
 */
#include "compare/SuffixArray.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace {

using Symbols = std::vector<int>;

// The definition: every suffix compared with every other.
SortedSuffixes Direct(const Symbols& s) {
    SortedSuffixes out;
    out.Order.resize(s.size());
    std::iota(out.Order.begin(), out.Order.end(), 0);
    // Suffixes differ in length, so no two compare equal and the unstable sort can give only one
    // order.
    std::sort(out.Order.begin(), out.Order.end(), [&](int x, int y) {
        return std::lexicographical_compare(s.begin() + x, s.end(), s.begin() + y, s.end());
    });
    out.Common.assign(s.size(), 0);
    for (std::size_t r = 1; r < s.size(); ++r) {
        auto x = s.begin() + out.Order[r - 1], y = s.begin() + out.Order[r];
        while (x != s.end() && y != s.end() && *x == *y)
            ++x, ++y;
        out.Common[r] = static_cast<int>(x - (s.begin() + out.Order[r - 1]));
    }
    return out;
}

void ExpectSorted(SuffixSorter& sorter, const Symbols& s, int alphabet, const std::string& name) {
    const SortedSuffixes& got = sorter.Sort(s, alphabet);
    const SortedSuffixes expected = Direct(s);
    EXPECT_EQ(got.Order, expected.Order) << name;
    EXPECT_EQ(got.Common, expected.Common) << name;
}

} // namespace

TEST(SuffixArray, SortsTheNamedCases) {
    // In banana, suffixes 3 and 1 are 0 2 0 and 0 2 0 2 0, which share three symbols: the 3 in
    // common.
    const struct {
        const char* name;
        Symbols s;
        Symbols order;
        Symbols common;
    } cases[] = {
        {"empty", {}, {}, {}},
        {"one", {5}, {0}, {0}},
        // A suffix that is a prefix of another sorts first.
        {"all equal", {1, 1, 1, 1}, {3, 2, 1, 0}, {0, 1, 2, 3}},
        {"banana", {1, 0, 2, 0, 2, 0}, {5, 3, 1, 0, 4, 2}, {0, 1, 3, 0, 0, 2}},
        {"descending", {3, 2, 1, 0}, {3, 2, 1, 0}, {0, 0, 0, 0}},
    };
    SuffixSorter sorter;
    for (const auto& c : cases) {
        // 6 must exceed every symbol in the table, the largest being 5, because Sort indexes its
        // counts by symbol.
        const SortedSuffixes& got = sorter.Sort(c.s, 6);
        EXPECT_EQ(got.Order, c.order) << c.name;
        EXPECT_EQ(got.Common, c.common) << c.name;
    }
}

TEST(SuffixArray, SortsAsTheDefinitionDoes) {
    // Few symbols and periods give long shared prefixes and many rounds of doubling. One
    // sorter sorts them all, longer and shorter in turn, as a comparison does.
    SuffixSorter sorter;
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> length(0, 300);
    for (int round = 0; round < 600; ++round) {
        // The cycle of 4 here and of 3 below meet in every combination within 12 rounds, so each
        // alphabet gets both periodic and plain random input.
        const int alphabet = round % 4 == 0 ? 1 : round % 4 == 1 ? 2 : round % 4 == 2 ? 5 : 257;
        Symbols s(static_cast<std::size_t>(length(rng)));
        const int period = 1 + static_cast<int>(rng() % 7);
        for (std::size_t p = 0; p < s.size(); ++p)
            s[p] = round % 3 == 0 && p >= static_cast<std::size_t>(period)
                       ? s[p - static_cast<std::size_t>(period)]
                       : static_cast<int>(rng() % static_cast<unsigned>(alphabet));
        ExpectSorted(sorter, s, alphabet, std::to_string(round));
    }
}
