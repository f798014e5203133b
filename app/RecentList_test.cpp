/*
 * Runs each row of a table through a new list, loading first and then adding in order, and
 * compares the complete result.
 */
#include "app/RecentList.h"

#include <gtest/gtest.h>

namespace {

struct RecentCase {
    const char* Name;
    std::vector<std::string> Loaded;
    std::vector<std::string> Added;
    std::vector<std::string> Expected;
};

// Both ends are included: Numbered(0, 8) gives nine paths, one more than the list keeps.
std::vector<std::string> Numbered(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i)
        out.push_back("/f" + std::to_string(i));
    return out;
}

} // namespace

TEST(RecentListTest, MostRecentFirstWithoutDuplicatesAndAtMostEight) {
    const RecentCase cases[] = {
        {"empty", {}, {}, {}},
        {"one added", {}, {"/a"}, {"/a"}},
        {"newest first", {}, {"/a", "/b"}, {"/b", "/a"}},
        {"reopened moves up", {}, {"/a", "/b", "/a"}, {"/a", "/b"}},
        {"ninth drops the oldest",
         {},
         Numbered(0, 8),
         {"/f8", "/f7", "/f6", "/f5", "/f4", "/f3", "/f2", "/f1"}},
        {"loaded in order", {"/a", "/b"}, {}, {"/a", "/b"}},
        {"loaded beyond eight", Numbered(0, 9), {}, Numbered(0, 7)},
        {"added to loaded", {"/a", "/b", "/c"}, {"/c"}, {"/c", "/a", "/b"}},
        {"names differing in case are two", {}, {"/A", "/a"}, {"/a", "/A"}},
    };
    for (const RecentCase& c : cases) {
        RecentList list;
        list.Load(c.Loaded);
        for (const std::string& path : c.Added)
            list.AddRecentFile(path);
        EXPECT_EQ(list.Entries(), c.Expected) << c.Name;
        EXPECT_EQ(list.RecentLast(), static_cast<int>(c.Expected.size()) - 1) << c.Name;
        // One past the end must give an empty string, as must -1 below. For the empty list,
        // RecentLast() + 1 is 0, so even the first index is covered.
        EXPECT_EQ(list.Entry(list.RecentLast() + 1), "") << c.Name;
        EXPECT_EQ(list.Entry(-1), "") << c.Name;
    }
}
