/*
 * Runs the scan on its own, without windows, on small files with known differences, then with a
 * stop and a missing file. Results are read once the state leaves Running, when the list no longer
 * grows.
 */
#include "compare/DiffScan.h"

#include "tests/TempDir.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

void AwaitEnd(const DiffScan& scan) {
    while (scan.Running())
        std::this_thread::yield();
}

std::vector<std::string> Lines(const DiffScan& scan) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < scan.Count(); ++i)
        out.push_back(DiffRunLine(scan.At(i)));
    return out;
}

} // namespace

// Run after run as Differences and Next Difference give them, with the resume points a run
// chosen from the list goes on from.
TEST(DiffScan, ListsEveryRunAsNextDifferenceWouldGiveIt) {
    TempDir dir;
    std::string a(200, '\0');
    // The bytes 0 to 199 differ from one another and from FF, so a match after a change can line
    // up in just one place.
    for (int i = 0; i < 200; ++i)
        a[static_cast<std::size_t>(i)] = static_cast<char>(i);
    std::string replaced = a, inserted = a, longer = a + "0123456789";
    replaced[100] = '\xFF';
    inserted.insert(100, 5, '\xFF');
    const struct {
        std::string B;
        std::vector<std::string> Expected;
    } cases[] = {
        {a, {"equal 200 200"}},
        {replaced, {"differ 100 1 100 1", "equal 200 200"}},
        {inserted, {"differ 100 1 100 5", "equal 200 205"}},
        {longer, {"ended 200 1 200 11"}},
    };
    const std::string pathA = dir.Write("a", a);
    for (const auto& c : cases) {
        // Joined at the end of each turn, before b is written anew.
        DiffScan scan(pathA, dir.Write("b", c.B), 250);
        AwaitEnd(scan);
        EXPECT_EQ(scan.Now(), DiffScan::State::Done);
        EXPECT_EQ(Lines(scan), c.Expected);
        EXPECT_EQ(scan.Compared(), scan.Size());
    }
    DiffScan scan(pathA, dir.Write("b", inserted), 250);
    AwaitEnd(scan);
    // A goes on at 100 and B at 105, past the five inserted bytes, so both stand on the same byte.
    EXPECT_EQ(scan.At(0).A.DiffResume, 100);
    EXPECT_EQ(scan.At(0).B.DiffResume, 105);
}

TEST(DiffScan, StopsWhenAskedAndFailsOnAMissingFile) {
    TempDir dir;
    const std::string big = dir.Sparse("a", std::int64_t{16} << 30);
    DiffScan scan(big, dir.Sparse("b", std::int64_t{16} << 30), 250);
    // Holds even if the thread has not yet opened the file, as StopWanted stays set.
    scan.Stop();
    AwaitEnd(scan);
    EXPECT_EQ(scan.Now(), DiffScan::State::Stopped);
    DiffScan missing(dir.File("none"), big, 250);
    AwaitEnd(missing);
    EXPECT_EQ(missing.Now(), DiffScan::State::Failed);
}
