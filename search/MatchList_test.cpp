/*
 * Checks the list from a single thread: offsets come back by index in the order added, LowerBound
 * finds them by value, counting goes on past Capacity, and the memory taken stays within 16 bytes
 * a match.
 */
#include "search/MatchList.h"

#include <gtest/gtest.h>

TEST(MatchList, KeepsEveryOffsetInOrderAcrossItsPieces) {
    MatchList list;
    // Past the first few pieces' seams, where an index maps to the next piece.
    const std::size_t n = 1024 + 2048 + 4096 + 10;
    for (std::size_t i = 0; i < n; ++i)
        list.Add(static_cast<Long>(3 * i + 1));
    ASSERT_EQ(list.Listed(), n);
    EXPECT_EQ(list.Count(), static_cast<Long>(n));
    for (std::size_t i : {std::size_t{0}, std::size_t{1023}, std::size_t{1024}, std::size_t{3071},
                          std::size_t{3072}, std::size_t{7167}, std::size_t{7168}, n - 1})
        EXPECT_EQ(list.At(i), static_cast<Long>(3 * i + 1)) << i;
    // The list begins 1, 4, 7: 4 is found at index 1, while 5 falls between two offsets and gives
    // index 2, that of 7. An offset past the last one gives the number listed.
    EXPECT_EQ(list.LowerBound(0), 0u);
    EXPECT_EQ(list.LowerBound(4), 1u);
    EXPECT_EQ(list.LowerBound(5), 2u);
    EXPECT_EQ(list.LowerBound(Long{1} << 40), n);
}

TEST(MatchList, ListsAMillionAndCountsOnAtAtMostSixteenBytesAMatch) {
    MatchList list;
    const Long n = static_cast<Long>(MatchList::Capacity) + 5000;
    for (Long i = 0; i < n; ++i)
        list.Add(i);
    EXPECT_EQ(list.Listed(), MatchList::Capacity);
    EXPECT_EQ(list.Count(), n);
    EXPECT_EQ(list.At(MatchList::Capacity - 1), static_cast<Long>(MatchList::Capacity - 1));
    EXPECT_LE(list.BytesTaken(), 16 * MatchList::Capacity);
}

// However many there are, the pieces in use hold less than twice the offsets kept.
TEST(MatchList, TakesLessThanSixteenBytesAMatchAtAnyCount) {
    MatchList list;
    const int at[] = {0, 1, 2};
    // Each round adds n, n + 1 and n + 2, so index i holds i + 1 and index 5 holds 6.
    for (Long n = 1; n <= 70000; n += 3) {
        list.Add(n, at, 3);
        EXPECT_LT(list.BytesTaken(), 16 * list.Listed()) << list.Listed();
    }
    EXPECT_EQ(list.At(5), 6);
}
