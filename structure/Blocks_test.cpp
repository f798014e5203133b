#include "structure/Blocks.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kaitai;

namespace {

// Entries stay where they were made while the store grows over several blocks, and
// every entry made is destroyed with the store, or with the one it was moved into.
TEST(BlockStore, EntriesKeepTheirPlacesAcrossBlocksAndAreDestroyedOnce) {
    auto alive = std::make_shared<int>(0);
    struct Entry {
        std::shared_ptr<int> Count;
        std::size_t Value;
    };
    // The small first block, then three large ones and part of a fourth.
    constexpr std::size_t n = FirstBlockBytes / sizeof(Entry) + 3 * BlockBytes / sizeof(Entry) + 7;
    {
        BlockStore<Entry> moved;
        {
            BlockStore<Entry> store;
            Entry* first = &store.emplace_back(Entry{alive, 0});
            for (std::size_t i = 1; i < n; ++i)
                store.push_back(Entry{alive, i});
            EXPECT_EQ(first, &store.front());
            EXPECT_EQ(store.size(), n);
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_EQ(store[i].Value, i);
            EXPECT_EQ(store.back().Value, n - 1);
            EXPECT_EQ(alive.use_count(), static_cast<long>(n + 1));
            moved = std::move(store);
            EXPECT_EQ(&moved.front(), first);
        }
        EXPECT_EQ(alive.use_count(), static_cast<long>(n + 1));
    }
    EXPECT_EQ(alive.use_count(), 1);
}

} // namespace
