#include "compare/ReadAhead.h"
#include "core/BlockRead.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace {

constexpr Long Chunk = ReadAheadChunkBlocks * BlockSize;

// KnownEqual for every block from the starts, as a string: 'y' known equal, '.' not.
std::string Known(const std::string& pathA, Long startA, Long sizeA, const std::string& pathB,
                  Long startB, Long sizeB, Long blocks) {
    ReadOnlyFile a, b;
    EXPECT_TRUE(a.Open(pathA));
    EXPECT_TRUE(b.Open(pathB));
    ReadAhead ahead(a, startA, sizeA, b, startB, sizeB);
    std::string known;
    for (Long n = 0; n < blocks; ++n)
        known += ahead.KnownEqual(n * BlockSize) ? 'y' : '.';
    return known;
}

} // namespace

TEST(ReadAhead, KnowsOnlyWholeBlocksThatWereReadAndEqual) {
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "no core to read ahead on";
    const Long size = 3 * Chunk + 3 * BlockSize + 10;
    const std::string bytes = RandomBytes(static_cast<std::size_t>(size), 1);
    std::string other = bytes;
    other[static_cast<std::size_t>(2 * Chunk + 5 * BlockSize + 1)] ^= 1;
    TempDir dir;
    const std::string a = dir.Write("a", bytes), b = dir.Write("b", other);
    const Long blocks = size / BlockSize + 1;
    // The run reads the first chunk itself; the partial last block is never read ahead.
    const std::string first(static_cast<std::size_t>(ReadAheadChunkBlocks), '.');
    const std::string all =
        first + std::string(static_cast<std::size_t>(size / BlockSize - ReadAheadChunkBlocks), 'y');

    EXPECT_EQ(Known(a, 0, size, a, 0, size, blocks), all + ".");
    // A difference ends what is known in its chunk; the next chunk is known again.
    std::string differ = all + ".";
    for (Long n = 2 * ReadAheadChunkBlocks + 5; n < 3 * ReadAheadChunkBlocks; ++n)
        differ[static_cast<std::size_t>(n)] = '.';
    EXPECT_EQ(Known(a, 0, size, b, 0, size, blocks), differ);
    // Sizes larger than the files, as after a truncation: short reads are never known.
    EXPECT_EQ(Known(a, 0, size + 2 * Chunk, a, 0, size + 2 * Chunk, blocks + 1), all + "..");
    // Different starts; less than two chunks in common reads nothing ahead.
    EXPECT_EQ(Known(a, 7, size, a, 7, size, ReadAheadChunkBlocks + 3), first + "yyy");
    EXPECT_EQ(Known(a, 0, size, b, 2 * Chunk + 1, size, ReadAheadChunkBlocks + 3), first + "...");
    const Long late = 2 * Chunk + 4 * BlockSize;
    EXPECT_EQ(Known(a, late, size, a, late, size, ReadAheadChunkBlocks + 2), first + "..");
    // Offsets off the block grid or behind the start are not known.
    ReadOnlyFile fa;
    ASSERT_TRUE(fa.Open(a));
    ReadAhead ahead(fa, 0, size, fa, 0, size);
    EXPECT_FALSE(ahead.KnownEqual(-BlockSize));
    EXPECT_FALSE(ahead.KnownEqual(Chunk + 1));
    EXPECT_TRUE(ahead.KnownEqual(Chunk + BlockSize));
}
