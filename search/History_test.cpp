/*
 * Checks how AddToHistory finds, appends and pushes out entries, on a bare array with its two
 * indices.
 */
#include "search/History.h"

#include <gtest/gtest.h>
#include <string>

TEST(History, KnownEntriesBecomeCurrentAndTheSeventeenthPushesOutTheOldest) {
    std::array<std::string, 16> entries;
    int last = -1, current = 0;
    for (int i = 0; i < 16; ++i)
        AddToHistory(entries, last, current, std::to_string(i));
    EXPECT_EQ(last, 15);
    EXPECT_EQ(current, 15);
    AddToHistory(entries, last, current, std::string("3"));
    EXPECT_EQ(current, 3); // found where it was, nothing moved
    EXPECT_EQ(entries[3], "3");
    EXPECT_EQ(entries[15], "15");
    AddToHistory(entries, last, current, std::string("16"));
    EXPECT_EQ(last, 15);
    EXPECT_EQ(current, 15);
    EXPECT_EQ(entries[0], "1"); // "0" is gone
    EXPECT_EQ(entries[15], "16");
}

TEST(History, StartsEmpty) {
    // The braces set every slot to 0, so a search that looked past last would find the value 0 and
    // leave last at -1.
    std::array<long, 16> entries{};
    int last = -1, current = 0;
    AddToHistory(entries, last, current, 0L); // an empty history holds no 0 yet
    EXPECT_EQ(last, 0);
    EXPECT_EQ(current, 0);
    AddToHistory(entries, last, current, 7L);
    // 0 is found in slot 0, so only current moves back.
    AddToHistory(entries, last, current, 0L);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(current, 0);
}
