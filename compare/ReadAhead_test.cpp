#include "compare/ReadAhead.h"
#include "core/BlockRead.h"
#include "tests/HugeFiles.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr Long Chunk = ReadAheadChunkBlocks * BlockSize;

struct Opened {
    ReadOnlyFile A;
    ReadOnlyFile B;
    Opened(const std::string& a, const std::string& b) {
        EXPECT_TRUE(A.Open(a));
        EXPECT_TRUE(B.Open(b));
    }
};

// Agreeing for every block from the starts, the last one as long as both files hold, as a
// string: 'y' all agree, 'd' a difference, '.' not read ahead.
std::string Known(const std::string& pathA, Long startA, Long sizeA, const std::string& pathB,
                  Long startB, Long sizeB, Long blocks) {
    const Opened files(pathA, pathB);
    ReadAhead ahead(files.A, startA, sizeA, files.B, startB, sizeB);
    const Long common = LongMin(sizeA - startA, sizeB - startB);
    std::string known;
    for (Long n = 0; n < blocks; ++n) {
        const Long length = LongMax(1, LongMin(BlockSize, common - n * BlockSize));
        const Long agree = ahead.Agreeing(n * BlockSize, length);
        known += agree < 0 ? '.' : agree == length ? 'y' : 'd';
    }
    return known;
}

std::string Repeated(char c, Long n) {
    return std::string(static_cast<std::size_t>(n), c);
}

} // namespace

TEST(ReadAhead, KnowsTheBytesThatWorkersReadAndWhereTheyDiffer) {
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "no core to read ahead on";
    const Long size = 3 * Chunk + 3 * BlockSize + 10;
    const std::string bytes = RandomBytes(static_cast<std::size_t>(size), 1);
    std::string other = bytes;
    const Long differ = 2 * Chunk + 5 * BlockSize + 1;
    other[static_cast<std::size_t>(differ)] ^= 1;
    TempDir dir;
    const std::string a = dir.Write("a", bytes), b = dir.Write("b", other);
    const Long blocks = size / BlockSize + 1;
    // The comparison reads the first chunk itself; the partial last block is read ahead too.
    const std::string first = Repeated('.', ReadAheadChunkBlocks);
    const std::string all = first + Repeated('y', blocks - ReadAheadChunkBlocks);

    EXPECT_EQ(Known(a, 0, size, a, 0, size, blocks), all);
    // A difference is known where it lies, and so is everything after it.
    std::string differs = all;
    differs[static_cast<std::size_t>(differ / BlockSize)] = 'd';
    EXPECT_EQ(Known(a, 0, size, b, 0, size, blocks), differs);
    // Sizes larger than the files, as after a truncation: what a short read missed is not
    // known.
    const Long whole = size / BlockSize;
    EXPECT_EQ(Known(a, 0, size + 2 * Chunk, a, 0, size + 2 * Chunk, blocks + 1),
              all.substr(0, static_cast<std::size_t>(whole)) + Repeated('.', blocks + 1 - whole));
    // Different starts; no more than a chunk in common is never read ahead.
    EXPECT_EQ(Known(a, 7, size, a, 7, size, ReadAheadChunkBlocks + 3), first + "yyy");
    EXPECT_EQ(Known(a, 0, size, b, 2 * Chunk + 1, size, ReadAheadChunkBlocks + 3), first + "ddd");
    const Long late = 2 * Chunk + 4 * BlockSize;
    EXPECT_EQ(Known(a, late, size, a, late, size, ReadAheadChunkBlocks + 2), first + "..");
}

TEST(ReadAhead, AnswersForAnyStretchAndCopiesItsBytes) {
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "no core to read ahead on";
    // Differences every 1,000 bytes from the second chunk on, and unrelated bytes in the
    // fourth chunk, so that its differences are too many to note and are compared when asked.
    const Long size = 6 * Chunk;
    const std::string bytes = RandomBytes(static_cast<std::size_t>(size), 2);
    std::string other = bytes;
    for (Long at = Chunk + 500; at < size; at += 1000)
        other[static_cast<std::size_t>(at)] ^= 0x40;
    const std::string unrelated = RandomBytes(static_cast<std::size_t>(Chunk), 3);
    other.replace(static_cast<std::size_t>(3 * Chunk), unrelated.size(), unrelated);
    TempDir dir;
    const Opened files(dir.Write("a", bytes), dir.Write("b", other));
    ReadAhead ahead(files.A, 0, size, files.B, 0, size);
    const auto direct = [&](Long offset, Long length) {
        Long k = 0;
        while (k < length && bytes[static_cast<std::size_t>(offset + k)] ==
                                 other[static_cast<std::size_t>(offset + k)])
            ++k;
        return k;
    };
    EXPECT_EQ(ahead.Agreeing(0, 10), -1);
    EXPECT_EQ(ahead.Agreeing(Chunk - 5, 10), -1);
    // Stretches of every length, across chunk boundaries, each from just past the last
    // difference, as one run of Next Difference after another asks.
    Long offset = Chunk;
    for (Long n = 0; offset < size - BlockSize; ++n) {
        const Long length = 1 + (n * 7919) % BlockSize;
        const Long agree = ahead.Agreeing(offset, length);
        ASSERT_EQ(agree, direct(offset, length)) << offset << " " << length;
        if (agree < length && n % 3 == 0) {
            std::string copiedA(40, '\0'), copiedB(40, '\0');
            ASSERT_TRUE(ahead.Copy(offset + agree, 40, reinterpret_cast<std::uint8_t*>(copiedA.data()),
                                   reinterpret_cast<std::uint8_t*>(copiedB.data())));
            EXPECT_EQ(copiedA, bytes.substr(static_cast<std::size_t>(offset + agree), 40));
            EXPECT_EQ(copiedB, other.substr(static_cast<std::size_t>(offset + agree), 40));
        }
        offset += agree < length ? agree + 1 : length;
    }
    // Past the files' common part nothing is known.
    EXPECT_EQ(ahead.Agreeing(size - 10, 11), -1);
    EXPECT_FALSE(ahead.Copy(size - 10, 11, nullptr, nullptr));
}

TEST(ReadAhead, TellsWhetherPositionsLieAtTheSameDistanceFromTheStarts) {
    TempDir dir;
    const Opened files(dir.Write("a", "abc"), dir.Write("b", "abc"));
    const ReadAhead ahead(files.A, 10, 100, files.B, 20, 100);
    EXPECT_EQ(ahead.OffsetOf(10, 20), 0);
    EXPECT_EQ(ahead.OffsetOf(15, 25), 5);
    EXPECT_EQ(ahead.OffsetOf(15, 26), -1);
    EXPECT_EQ(ahead.OffsetOf(9, 19), -1);
}

// Files as large as the largest offset are read ahead like any others.
TEST(ReadAhead, ReadsAheadAtTheTopOfTheOffsetRange) {
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "no core to read ahead on";
    std::string why;
    const std::unique_ptr<TempDir> dir = HugeFileFolder(why);
    if (!dir)
        GTEST_SKIP() << why;
    for (const Long size : TopSizes) {
        const std::string a = dir->Sparse("a", size), b = dir->Sparse("b", size);
        EXPECT_EQ(Known(a, 0, size, b, 0, size, ReadAheadChunkBlocks + 3),
                  Repeated('.', ReadAheadChunkBlocks) + "yyy")
            << size;
    }
}
