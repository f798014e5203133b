#include "compare/DiffEngine.h"

#include "compare/ResyncSearch.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Kept apart from EqualRun on purpose: if the reference called the function under test, an error
// there would change both answers alike and go unseen.
int DirectEqualRun(const std::uint8_t* x, const std::uint8_t* y, int n) {
    int p = 0;
    while (p < n && x[p] == y[p])
        ++p;
    return p;
}

// The definition, pair by pair.
ResyncPoint DirectResync(const Bytes& A, const Bytes& B, int R) {
    const int a = static_cast<int>(A.size()), b = static_cast<int>(B.size());
    // The last index in a block is its size less one, so an empty block gives -1, the loops do not
    // run and (1, 1) is returned.
    const int iMax = std::min(a - 1, R), jMax = std::min(b - 1, R);
    ResyncPoint best{1, 1};
    int bestRun = 0, bestSum = 2;
    for (int i = 0; i <= iMax; ++i) {
        for (int j = 0; j <= jMax; ++j) {
            // A run ends at the end of either block or at R bytes, whichever comes first. Without
            // the cut at R, a longer agreement further on would beat a nearer one that already
            // fills R.
            const int L = DirectEqualRun(A.data() + i, B.data() + j, std::min({a - i, b - j, R}));
            // Rows go up in i, so on equal length and equal sum the pair met first has the smaller
            // i; the strict < on the sum keeps it. With R = 1, (0, 1) is met before (1, 0) and
            // stays.
            if (L > bestRun || (L == bestRun && L > 0 && i + j < bestSum)) {
                best = {i, j};
                bestRun = L;
                bestSum = i + j;
            }
        }
    }
    return best;
}

ResyncPoint Resync(const Bytes& A, const Bytes& B, int R) {
    return FindResync(A.data(), static_cast<int>(A.size()), B.data(), static_cast<int>(B.size()),
                      R);
}

BlockComparison Compare(const Bytes& A, const Bytes& B) {
    return CompareBlocks(A.data(), static_cast<int>(A.size()), B.data(),
                         static_cast<int>(B.size()));
}

// Values run from 0 to alphabet - 1, so alphabet must lie in 1 to 256. With 2 letters, two random
// bytes agree about half the time.
Bytes RandomBytes(std::mt19937& rng, int count, int alphabet) {
    std::uniform_int_distribution<int> pick(0, alphabet - 1);
    Bytes out(static_cast<std::size_t>(count));
    for (auto& x : out)
        x = static_cast<std::uint8_t>(pick(rng));
    return out;
}

// B made from A by a few insertions, deletions and replacements, as real files differ.
Bytes Edited(std::mt19937& rng, const Bytes& A, int alphabet) {
    Bytes B = A;
    std::uniform_int_distribution<int> edits(1, 4), kind(0, 2), value(0, alphabet - 1);
    // The emptiness check guards the remainder by B.size() below, since earlier deletions can use
    // up a short block.
    for (int e = edits(rng); e > 0 && !B.empty(); --e) {
        const auto at = static_cast<long>(rng() % B.size());
        const auto v = static_cast<std::uint8_t>(value(rng));
        switch (kind(rng)) {
        case 0: B.insert(B.begin() + at, static_cast<std::size_t>(1 + rng() % 5), v); break;
        case 1:
            // The end of the deletion is clipped to the block: with 10 bytes, at = 8 and a draw of
            // 4, the end 13 becomes 10 and two bytes go.
            B.erase(B.begin() + at,
                    B.begin() + std::min<long>(at + 1 + rng() % 5, static_cast<long>(B.size())));
            break;
        // The new value may equal the old one, so B can come out identical to A. The pair (0, 0)
        // then agrees, and both searches consider it.
        default: B[static_cast<std::size_t>(at)] = v;
        }
    }
    return B;
}

} // namespace

TEST(DiffEngine, EqualRunStopsAtTheFirstDifference) {
    Bytes x(200, 7);
    EXPECT_EQ(EqualRun(x.data(), x.data(), 0), 0);
    EXPECT_EQ(EqualRun(x.data(), x.data(), 200), 200);
    for (int at = 0; at < 200; ++at) {
        Bytes y = x;
        y[static_cast<std::size_t>(at)] = 8;
        // The three lengths put the difference just past the range, on its last byte and, for most
        // positions, well inside it. Since 200 is six steps of 32 plus 8, the sweep also reaches
        // the byte loop that finishes after the 16-byte compares.
        for (int n : {at, at + 1, 200})
            EXPECT_EQ(EqualRun(x.data(), y.data(), n), std::min(at, n)) << at << " " << n;
    }
}

// Long runs are compared in stretches: the first difference is found wherever it lies in
// one, however far the stretch reaches past it, and a later one never hides it.
TEST(DiffEngine, EqualRunFindsTheFirstDifferenceInALongRun) {
    constexpr int size = 9000;
    Bytes x(size);
    for (int i = 0; i < size; ++i)
        x[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 131 + 7);
    EXPECT_EQ(EqualRun(x.data(), x.data(), size), size);
    for (int at = 0; at < size; ++at) {
        Bytes y = x;
        y[static_cast<std::size_t>(at)] ^= 0x80;
        if (at + 3000 < size)
            y[static_cast<std::size_t>(at + 3000)] ^= 1;
        for (int n : {at, at + 1, size}) {
            ASSERT_EQ(EqualRun(x.data(), y.data(), n), std::min(at, n)) << at << " " << n;
        }
        // Unaligned starts, as the blocks of a chunk have.
        if (at > 0) {
            ASSERT_EQ(EqualRun(x.data() + 1, y.data() + 1, size - 1), at - 1) << at;
        }
    }
}

TEST(DiffEngine, CompareBlocksClassifiesAPairOfBlocks) {
    const struct {
        Bytes A;
        Bytes B;
        BlockOutcome outcome;
        int k;
    } cases[] = {
        {{}, {}, BlockOutcome::Equal, 0},
        {{}, {1}, BlockOutcome::Ended, 0},
        {{1, 2}, {1}, BlockOutcome::Ended, 1},
        {{1, 2, 3}, {1, 2, 3}, BlockOutcome::Equal, 3},
        {{0x10, 0x11, 0x12, 0x13}, {0x10, 0x99, 0x12, 0x13}, BlockOutcome::Differ, 1},
        {{5}, {6, 5}, BlockOutcome::Differ, 0},
    };
    for (const auto& c : cases) {
        const BlockComparison r = Compare(c.A, c.B);
        EXPECT_EQ(r.Outcome, c.outcome);
        EXPECT_EQ(r.K, c.k);
    }
}

TEST(DiffEngine, FindResyncOnTheNamedCases) {
    Bytes longA(40, 0x20);
    longA[0] = 0x01;
    Bytes inserted = longA;
    inserted.insert(inserted.begin(), 8, 0x77); // eight bytes more than R = 5 can bridge
    const struct {
        const char* name;
        Bytes A;
        Bytes B;
        int R;
        ResyncPoint expected;
    } cases[] = {
        {"replaced", {0x11, 0x12, 0x13}, {0x99, 0x12, 0x13}, 250, {1, 1}},
        {"inserted", {0x20, 0x30, 0x40}, {0x55, 0x66, 0x20, 0x30, 0x40}, 250, {0, 2}},
        {"deleted", {0x55, 0x66, 0x20, 0x30, 0x40}, {0x20, 0x30, 0x40}, 250, {2, 0}},
        {"R=1 tie", {1, 2, 9}, {2, 1, 8}, 1, {0, 1}},
        {"never", {1, 2, 3}, {4, 5, 6}, 250, {1, 1}},
        {"one byte each", {1}, {2}, 250, {1, 1}},
        // Agreements are cut at R bytes, so the nearest full-length one wins.
        {"cut at R", {1, 8, 8, 3, 3, 3, 3}, {2, 8, 8, 0, 3, 3, 3, 3}, 2, {1, 1}},
        {"longest", {1, 8, 8, 3, 3, 3, 3}, {2, 8, 8, 0, 3, 3, 3, 3}, 4, {3, 4}},
        {"beyond R", inserted, longA, 5, {1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Resync(c.A, c.B, c.R), c.expected) << c.name;
        // The same table tests the reference, so the random rounds below compare against something
        // that has met the hand-written answers.
        EXPECT_EQ(DirectResync(c.A, c.B, c.R), c.expected) << c.name;
    }
}

TEST(DiffEngine, FindResyncEqualsTheDefinitionOnSmallCases) {
    std::mt19937 rng(3);
    // A has at most 40 bytes, so no diagonal fills a 64-pair mask and the partial load is what
    // runs here. R can exceed both blocks, leaving their ends as the limit.
    std::uniform_int_distribution<int> length(1, 40), alphabet(2, 4), capture(1, 45);
    for (int round = 0; round < 30000; ++round) {
        const int letters = alphabet(rng);
        const Bytes A = RandomBytes(rng, length(rng), letters);
        const Bytes B =
            round % 2 ? RandomBytes(rng, length(rng), letters) : Edited(rng, A, letters);
        // Edits can delete all of a short A, and a resync needs a byte on both sides.
        if (B.empty())
            continue;
        const int R = round % 5 == 0 ? 1 : round % 5 == 1 ? 2 : capture(rng);
        ASSERT_EQ(Resync(A, B, R), DirectResync(A, B, R)) << round;
    }
}

TEST(DiffEngine, FindResyncEqualsTheDefinitionAcrossWholeMasks) {
    // Blocks and ranges longer than one 64-pair mask, with long agreements that continue
    // from one mask into the next and past the range.
    std::mt19937 rng(4);
    // At least 60 bytes remain after four deletions of at most 5 from 60 only in part, 40 in the
    // worst case, so B needs no emptiness check here.
    std::uniform_int_distribution<int> length(60, 260), capture(1, 200);
    for (int round = 0; round < 300; ++round) {
        const int letters = round % 3 == 0 ? 2 : 16;
        const Bytes A = RandomBytes(rng, length(rng), letters);
        Bytes B = Edited(rng, A, letters);
        if (round % 4 == 0)
            B.assign(A.size() + 70, A.empty() ? 0 : A[1]);
        const int R = round % 7 == 0 ? 300 : capture(rng);
        ASSERT_EQ(Resync(A, B, R), DirectResync(A, B, R)) << round;
    }
}

TEST(DiffEngine, FindResyncOnLongBlocksThatAgreeNearTheStart) {
    // Whole blocks as the comparison reads them, R = 250: a changed byte or two is bridged
    // by one of the nearest pairs, and the choice rule picks among them.
    std::mt19937 rng(5);
    const Bytes random = RandomBytes(rng, 4000, 256);
    Bytes periodic(4000);
    for (std::size_t p = 0; p < periodic.size(); ++p)
        periodic[p] = static_cast<std::uint8_t>(p % 2);
    const auto before = [](Bytes head, const Bytes& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const auto changed = [](Bytes bytes, std::initializer_list<int> at) {
        // XOR with a nonzero constant changes the byte whatever it was, so the listed positions
        // are sure to differ.
        for (const int p : at)
            bytes[static_cast<std::size_t>(p)] ^= 0xA5;
        return bytes;
    };
    // The point (2, 2) is not among the nearest pairs tried first, so that case goes through the
    // diagonal scan. In the last case (1, 1) agrees for only 199 bytes, up to position 200, and
    // (201, 201) wins with the full 250.
    const struct {
        const char* name;
        Bytes A;
        Bytes B;
        ResyncPoint expected;
    } cases[] = {
        {"one byte changed", random, changed(random, {0}), {1, 1}},
        {"two bytes changed", random, changed(random, {0, 1}), {2, 2}},
        {"one byte inserted", random, before({7}, random), {0, 1}},
        {"one byte deleted", before({7}, random), random, {1, 0}},
        {"two bytes inserted", random, before({7, 8}, random), {0, 2}},
        // Both (0, 2) and (1, 1) agree for R bytes: the smaller i wins.
        {"period two", periodic, before({9, 1}, periodic), {0, 2}},
        {"changed again within R", random, changed(random, {0, 200}), {201, 201}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Resync(c.A, c.B, 250), c.expected) << c.name;
        EXPECT_EQ(DirectResync(c.A, c.B, 250), c.expected) << c.name;
    }
}

TEST(DiffEngine, FindResyncLooksNoFurtherThanTwiceTheRange) {
    // Pairs start at most R into each block and agreements are counted up to R bytes, so
    // what follows the first 2R bytes of a block cannot change the choice: the comparison
    // reads no more than that after a difference.
    std::mt19937 rng(6);
    std::uniform_int_distribution<int> length(1, 700), capture(1, 300);
    for (int round = 0; round < 2000; ++round) {
        const int letters = round % 3 == 0 ? 2 : round % 3 == 1 ? 4 : 256;
        const Bytes A = RandomBytes(rng, length(rng), letters);
        const Bytes B = round % 2 ? RandomBytes(rng, length(rng), letters) : Edited(rng, A, letters);
        if (B.empty())
            continue;
        const int R = capture(rng);
        // A start at R plus R bytes ends at index 2R - 1: for R = 250 the last byte that counts is
        // 499.
        const auto cut = [R](const Bytes& x) {
            return Bytes(x.begin(), x.begin() + std::min<std::ptrdiff_t>(x.size(), 2 * R));
        };
        ASSERT_EQ(Resync(cut(A), cut(B), R), Resync(A, B, R)) << round;
    }
}

TEST(DiffEngine, TheSortedSuffixesChooseAsTheDiagonalScan) {
    // Blocks as the comparison reads them at a difference, up to twice the range: random and
    // few-valued bytes with insertions, deletions and changes; files that never agree again,
    // with no byte in common or none in a row; periods, runs of one byte; ranges from 1 to
    // beyond the blocks. The search among sorted suffixes, which FindResync uses for large
    // ranges, makes every choice that the scan of every diagonal makes (the search first built,
    // which FindResync uses for small ranges), and so does FindResync with its shortcuts.
    std::mt19937 rng(12);
    std::uniform_int_distribution<int> capture(1, 1200), length(1, 2600);
    const auto make = [&](int count, int low, int letters) {
        Bytes out = RandomBytes(rng, count, letters);
        for (auto& x : out)
            x = static_cast<std::uint8_t>(x + low);
        return out;
    };
    for (int round = 0; round < 1500; ++round) {
        const int R = round % 10 == 0 ? 1 + round % 3 : capture(rng);
        const int letters = std::array{2, 3, 4, 16, 256}[static_cast<std::size_t>(round % 5)];
        const int size = std::min(length(rng), 2 * R + 40);
        Bytes A = make(size, 0, letters), B;
        switch (round % 6) {
        case 0: B = Edited(rng, A, letters); break;
        case 1: B = make(length(rng) % (2 * R + 1) + 1, 0, letters); break;
        case 2: B = make(size, 128, std::min(letters, 128)); break; // no byte in common
        case 3: // the same bytes, never two in a row alike
            A.assign(static_cast<std::size_t>(size), 0);
            for (std::size_t p = 0; p < A.size(); ++p)
                A[p] = static_cast<std::uint8_t>(p % 2 ? 1 : 0);
            B.assign(A.size() + 3, 0);
            break;
        case 4: { // a period, shifted and broken now and then
            const int period = 1 + static_cast<int>(rng() % 5);
            for (std::size_t p = static_cast<std::size_t>(period); p < A.size(); ++p)
                A[p] = rng() % 50 ? A[p - static_cast<std::size_t>(period)] : A[p];
            B = Edited(rng, A, letters);
            B.insert(B.begin(), static_cast<std::size_t>(rng() % 9), 7);
            break;
        }
        default: B = Edited(rng, Edited(rng, A, letters), letters);
        }
        if (A.empty() || B.empty())
            continue;
        B[0] = static_cast<std::uint8_t>(A[0] + 1); // a difference at the start, as always
        const int a = static_cast<int>(A.size()), b = static_cast<int>(B.size());
        const ResyncBlocks blocks{A.data(), a, B.data(), b, R, std::min(a - 1, R), std::min(b - 1, R)};
        const ResyncPoint scanned = ScanDiagonals(blocks);
        ASSERT_EQ(SearchSortedSuffixes(blocks), scanned)
            << "round " << round << ", R " << R << ", " << a << " and " << b;
        ASSERT_EQ(Resync(A, B, R), scanned) << "round " << round;
    }
}
