/*
 * Runs SearchFile over small, sparse and random files and checks the outcome, the mark left in the
 * DumpState and the progress calls made on the way. The mark links one search to the next: a find
 * sets it, and a CurrentForward or CurrentBackward request starts from it, so the steps within a
 * test depend on their order. RecordingProgress has hooks through which a test cancels a search or
 * changes the file between two blocks. Expected offsets follow from BlockSize, 32767 bytes, and
 * from neighbouring blocks overlapping by the pattern's length less one.
 */
#include "core/BlockRead.h"
#include "search/SearchEngine.h"
#include "tests/HugeFiles.h"
#include "tests/RecordingProgress.h"
#include "tests/ScanOracle.h"
#include "tests/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The size is what the window believes, which a test may set apart from the file's real one.
// isAnsi picks the character set that decides which letters fold when case is ignored.
DumpState WindowOn(const std::string& path, Long size, bool isAnsi = true) {
    DumpState w;
    w.FileName = path;
    w.FileSize = size;
    w.ViewFont.IsAnsi = isAnsi;
    return w;
}

SearchRequest Request(std::string_view pattern, SearchFrom from, bool matchCase = true) {
    return {Bytes(pattern.begin(), pattern.end()), matchCase, from};
}

// For tests that need just the outcome and the mark. w is changed in place, so the next call can
// go on from there.
SearchOutcome Search(DumpState& w, const SearchRequest& request) {
    SilentProgress progress;
    return SearchFile(w, request, progress).Outcome;
}

// The marks that Find from the start followed by Find Again would set, until it stops.
std::vector<Long> RepeatedSearches(DumpState w, SearchRequest request) {
    // w is a copy, so the caller's mark stays put. The caller's From serves the first search
    // alone; later ones go on from the mark. Any outcome but Found ends the loop, a failure
    // included.
    std::vector<Long> marks;
    const bool forward = request.From == SearchFrom::Beginning;
    while (Search(w, request) == SearchOutcome::Found) {
        marks.push_back(w.MarkOffset);
        request.From = forward ? SearchFrom::CurrentForward : SearchFrom::CurrentBackward;
    }
    return marks;
}

} // namespace

TEST(SearchEngine, PatternsStraddlingTwoBlocksAreFoundInBothDirections) {
    TempDir dir;
    // In 98301 bytes the pattern lies at 32759 or 65526. The first forward block ends at 32766 and
    // holds the first 8 bytes of the one; the first backward block begins at 65534 and holds the
    // last 8 of the other. The next block overlaps by 15 bytes and so holds all 16.
    const Long size = 3 * BlockSize;
    const std::string pattern = "0123456789ABCDEF";
    // Forward blocks start at 0 and 32767 - 16 + 1; backward blocks end at size - 1 and
    // begin at size - 32767, so these two offsets straddle a boundary of either loop.
    for (const Long at : {BlockSize - 8, size - BlockSize - 8}) {
        for (const SearchFrom from : {SearchFrom::Beginning, SearchFrom::End}) {
            const std::string path = dir.Sparse("straddle", size);
            WriteAt(path, at, pattern);
            DumpState w = WindowOn(path, size);
            RecordingProgress progress;
            const SearchResult result = SearchFile(w, Request(pattern, from), progress);
            EXPECT_EQ(result.Outcome, SearchOutcome::Found) << at << " " << static_cast<int>(from);
            EXPECT_EQ(w.MarkOffset, at) << static_cast<int>(from);
            EXPECT_EQ(w.MarkLength, 16);
            // A single block would mean that no boundary was crossed and the test proved nothing.
            EXPECT_GE(progress.Positions.size(), 2u) << at << " " << static_cast<int>(from);
        }
    }
}

TEST(SearchEngine, OverlappingMatchesFoundOneAfterAnother) {
    TempDir dir;
    const std::string path = dir.Write("aaaa", "AAAA");
    // Forward begins one byte past the mark, so 0 is followed by 1 and not 2. From the mark at 2
    // one byte is left, too few for "AA": that search runs, fails and puts the mark at 4 with
    // length 0, where the next is refused at once.
    const struct {
        SearchFrom from;
        SearchOutcome outcome;
        Long mark;
        Long length;
    } forward[] =
        {
            {SearchFrom::Beginning, SearchOutcome::Found, 0, 2},
            {SearchFrom::CurrentForward, SearchOutcome::Found, 1, 2},
            {SearchFrom::CurrentForward, SearchOutcome::Found, 2, 2},
            {SearchFrom::CurrentForward, SearchOutcome::NotFound, 4, 0},
            {SearchFrom::CurrentForward, SearchOutcome::AtEnd, 4, 0},
        },
      backward[] = {
          {SearchFrom::CurrentBackward, SearchOutcome::Found, 1, 2},
          {SearchFrom::CurrentBackward, SearchOutcome::Found, 0, 2},
          {SearchFrom::CurrentBackward, SearchOutcome::NotFound, 0, 0},
          {SearchFrom::CurrentBackward, SearchOutcome::AtBeginning, 0, 0},
      };
    DumpState w = WindowOn(path, 4);
    RecordingProgress progress;
    for (const auto& step : forward) {
        EXPECT_EQ(SearchFile(w, Request("AA", step.from), progress).Outcome, step.outcome);
        EXPECT_EQ(w.MarkOffset, step.mark);
        EXPECT_EQ(w.MarkLength, step.length);
    }
    // Only the searches that passed their start checks showed progress.
    EXPECT_EQ(progress.Begun, 4);
    // Back on the last match. The highlighted match at 2 leads to the one at 1, which shares a
    // byte with it.
    w.MarkOffset = 2;
    w.MarkLength = 2;
    for (const auto& step : backward) {
        EXPECT_EQ(SearchFile(w, Request("AA", step.from), progress).Outcome, step.outcome);
        EXPECT_EQ(w.MarkOffset, step.mark);
        EXPECT_EQ(w.MarkLength, step.length);
    }
    // Three more, as the last backward step is refused at offset 0 before it shows progress.
    EXPECT_EQ(progress.Begun, 7);
    EXPECT_EQ(progress.Ended, 7);
}

TEST(SearchEngine, BackwardFromAnUnhighlightedPositionTakesMatchesEndingBeforeIt) {
    TempDir dir;
    DumpState w = WindowOn(dir.Write("aaaa", "AAAA"), 4);
    // With length 0 the byte at the mark is left out: the match at 2 covers bytes 2 and 3 and is
    // passed over, while the one at 1 ends at byte 2 and is taken.
    w.MarkOffset = 3;
    w.MarkLength = 0;
    EXPECT_EQ(Search(w, Request("AA", SearchFrom::CurrentBackward)), SearchOutcome::Found);
    EXPECT_EQ(w.MarkOffset, 1);
}

TEST(SearchEngine, StartChecksOnAnEmptyFile) {
    TempDir dir;
    const std::string path = dir.Write("empty", "");
    const struct {
        SearchFrom from;
        SearchOutcome outcome;
    } cases[] = {{SearchFrom::Beginning, SearchOutcome::AtEnd},
                 {SearchFrom::CurrentForward, SearchOutcome::AtEnd},
                 {SearchFrom::End, SearchOutcome::AtBeginning},
                 {SearchFrom::CurrentBackward, SearchOutcome::AtBeginning}};
    for (const auto& c : cases) {
        DumpState w = WindowOn(path, 0);
        // Set to 1 so that a refused search that cleared the length would be noticed.
        w.MarkLength = 1;
        RecordingProgress progress;
        EXPECT_EQ(SearchFile(w, Request("A", c.from), progress).Outcome, c.outcome) << static_cast<int>(c.from);
        EXPECT_TRUE(progress.Events.empty());
        EXPECT_EQ(w.MarkOffset, 0);
        EXPECT_EQ(w.MarkLength, 1);
    }
}

TEST(SearchEngine, CaseFoldingFollowsTheWindowsCharacterSet) {
    TempDir dir;
    // Offsets 0 to 5 hold a, A, 0xC0, 0xE0, x and X. In the ANSI set 0xC0 and 0xE0 are one letter
    // in two cases, so either finds both; with isAnsi false each finds just itself, though a and A
    // still fold.
    const std::string path = dir.Write("cases", "aA\xC0\xE0xX");
    const struct {
        const char* pattern;
        bool matchCase;
        bool isAnsi;
        std::vector<Long> matches;
    } cases[] = {
        {"A", true, true, {1}},        {"A", false, true, {0, 1}},
        {"a", false, false, {0, 1}},   {"\xC0", false, true, {2, 3}},
        {"\xE0", false, true, {2, 3}}, {"\xC0", false, false, {2}},
        {"\xE0", false, false, {3}},   {"\xC0\xE0x", false, true, {2}},
        {"\xC0\xE0X", true, true, {}},
    };
    for (const auto& c : cases) {
        const DumpState w = WindowOn(path, 6, c.isAnsi);
        EXPECT_EQ(RepeatedSearches(w, Request(c.pattern, SearchFrom::Beginning, c.matchCase)), c.matches)
            << c.pattern << " " << c.matchCase << " " << c.isAnsi;
    }
}

TEST(SearchEngine, FollowsTheProgressProtocolBlockByBlock) {
    TempDir dir;
    const Long size = 100000;
    const std::string path = dir.Sparse("zeros", size);
    DumpState w = WindowOn(path, size);
    RecordingProgress progress;
    EXPECT_EQ(SearchFile(w, Request("AB", SearchFrom::Beginning), progress).Outcome,
              SearchOutcome::NotFound);
    // A two-byte pattern moves the block start by 32767 - 1 = 32766, so 100000 bytes take four
    // blocks, the last of 1702 bytes. Pumps come between blocks and not after the last, hence
    // three.
    EXPECT_EQ(progress.Events,
              (std::vector<std::string>{
                  "begin Hexlark: Find / Searching from offset", "show 0 100000 forward", "pump",
                  "show 32766 100000 forward", "pump", "show 65532 100000 forward", "pump",
                  "show 98298 100000 forward", "end"}));
    EXPECT_EQ(w.MarkOffset, size);
    EXPECT_EQ(w.MarkLength, 0);

    progress = RecordingProgress();
    EXPECT_EQ(SearchFile(w, Request("AB", SearchFrom::End), progress).Outcome, SearchOutcome::NotFound);
    // Going backward, the position shown is the block's last byte: from 99999 down by 32766 each
    // time to 1701, whose block reaches offset 0.
    EXPECT_EQ(progress.Positions, (std::vector<Long>{99999, 67233, 34467, 1701}));
    EXPECT_EQ(w.MarkOffset, 0);
}

TEST(SearchEngine, NoHandleIsOpenWhileMessagesArePumped) {
    TempDir dir;
    const std::string path = dir.Sparse("zeros", 5 * BlockSize);
    DumpState w = WindowOn(path, 5 * BlockSize);
    RecordingProgress progress;
    // Sums the handles seen at both hooks, so one left open at any block or pump spoils the zero.
    int open = 0;
    progress.BeforeBlock = [&](int) {
        open += OpenHandlesTo(path);
    };
    progress.Stop = [&](int) {
        open += OpenHandlesTo(path);
        return false;
    };
    EXPECT_EQ(SearchFile(w, Request("AB", SearchFrom::Beginning), progress).Outcome,
              SearchOutcome::NotFound);
    // 163835 bytes need a sixth block at 163830 for the last 5, hence five pumps. Without pumps,
    // the zero below would say little.
    EXPECT_EQ(progress.Pumps, 5);
    EXPECT_EQ(open, 0);
}

TEST(SearchEngine, CancelLeavesTheMarkAsItWas) {
    TempDir dir;
    const std::string path = dir.Sparse("zeros", 5 * BlockSize);
    // The match at 131068 is first reached in the fifth block, which starts at 131064, well after
    // the cancel at the second pump.
    WriteAt(path, 4 * BlockSize, "AB");
    DumpState w = WindowOn(path, 5 * BlockSize);
    w.MarkOffset = 7;
    w.MarkLength = 3;
    RecordingProgress progress;
    progress.Stop = [](int pump) {
        return pump == 2;
    };
    EXPECT_EQ(SearchFile(w, Request("AB", SearchFrom::Beginning), progress).Outcome,
              SearchOutcome::Cancelled);
    // The second block was shown before the pump that stopped the search, and progress is ended
    // even so.
    EXPECT_EQ(progress.Positions.size(), 2u);
    EXPECT_EQ(progress.Ended, 1);
    EXPECT_EQ(w.MarkOffset, 7);
    EXPECT_EQ(w.MarkLength, 3);
}

TEST(SearchEngine, AShortReadNeverMakesTheBlockLonger) {
    TempDir dir;
    const std::string path = dir.Sparse("shrinks", 100000);
    // The first block leaves "Y" at buffer index 10001. The second block, from 32766, is cut
    // to 10001 bytes ending in "X": scanning a byte more would find "XY".
    WriteAt(path, 10001, "Y");
    WriteAt(path, 32766 + 10000, "X");
    DumpState w = WindowOn(path, 100000);
    RecordingProgress progress;
    // Runs after the first block was read and before the second, so the shortened file, now 42767
    // bytes, meets a buffer already filled once.
    progress.BeforeBlock = [&](int block) {
        if (block == 2)
            Truncate(path, 32766 + 10001);
    };
    EXPECT_EQ(SearchFile(w, Request("XY", SearchFrom::Beginning), progress).Outcome,
              SearchOutcome::NotFound);
    // The mark goes to the end of the shortened file, not to the 100000 bytes it had at the start.
    EXPECT_EQ(w.MarkOffset, 32766 + 10001);
}

TEST(SearchEngine, AFileThatChangesBetweenBlocksGivesMarksInsideIt) {
    TempDir dir;
    // 100,000 bytes with "AB" at 40,000 and 60,000. Searching forward from 61,000 reads
    // blocks at 61,001 and 93,767; backward from the end at 67,233..99,999 and 34,467..67,233.
    const struct {
        const char* name;
        SearchFrom from;
        Long mark;
        Long newSize; // before the second block; -1 deletes the file
        SearchOutcome outcome;
        Long markAfter;
    } cases[] = {
        {"below", SearchFrom::CurrentForward, 61000, 1000, SearchOutcome::NotFound, 1000},
        {"inside", SearchFrom::CurrentForward, 61000, 95000, SearchOutcome::NotFound, 95000},
        {"grown", SearchFrom::CurrentForward, 61000, 200000, SearchOutcome::NotFound, 100000},
        {"deleted", SearchFrom::CurrentForward, 61000, -1, SearchOutcome::BlockFailed, 61000},
        {"backward", SearchFrom::End, 0, 50000, SearchOutcome::Found, 40000},
    };
    // A failed forward search leaves the mark at the smaller of the starting and the current size:
    // 95000 for "inside", but 100000 for "grown", whose added "AB" at 199998 lies past the range
    // being searched. A deleted file keeps the mark.
    for (const auto& c : cases) {
        const std::string path = dir.Sparse(c.name, 100000);
        WriteAt(path, 40000, "AB");
        WriteAt(path, 60000, "AB");
        DumpState w = WindowOn(path, 100000);
        w.MarkOffset = c.mark;
        RecordingProgress progress;
        progress.BeforeBlock = [&](int block) {
            if (block != 2)
                return;
            if (c.newSize < 0) {
                std::filesystem::remove(path);
                return;
            }
            // For "grown" this lengthens the file. For "backward" it cuts off the match at 60000
            // before its block is read, which leaves the one at 40000 to be found.
            Truncate(path, c.newSize);
            if (c.newSize > 100000)
                WriteAt(path, c.newSize - 2, "AB");
        };
        EXPECT_EQ(SearchFile(w, Request("AB", c.from), progress).Outcome, c.outcome) << c.name;
        EXPECT_EQ(w.MarkOffset, c.markAfter) << c.name;
        EXPECT_EQ(progress.Positions.size(), 2u) << c.name;
        EXPECT_EQ(progress.Ended, 1) << c.name;
    }
}

TEST(SearchEngine, ASizeChangeIsReportedAndTheNewSizeSearched) {
    TempDir dir;
    const std::string path = dir.Sparse("grew", 100);
    WriteAt(path, 90, "AB");
    // The window believes in 50 bytes, so the match at 90 is found only if the search asks the
    // file for its size.
    DumpState w = WindowOn(path, 50);
    SilentProgress progress;
    const SearchResult result = SearchFile(w, Request("AB", SearchFrom::Beginning), progress);
    EXPECT_EQ(result.Outcome, SearchOutcome::Found);
    EXPECT_TRUE(result.SizeChanged);
    EXPECT_EQ(w.MarkOffset, 90);
    // The search reports the change through SizeChanged and leaves the window's own size alone.
    EXPECT_EQ(w.FileSize, 50);
}

TEST(SearchEngine, RefusesBadPatternsAndMissingFilesWithoutProgress) {
    TempDir dir;
    const std::string path = dir.Write("file", "ABC");
    // One pattern is empty and one is 33 bytes long; one path has no file and one is a folder. All
    // four must be refused before progress begins.
    const struct {
        std::string path;
        Bytes pattern;
        SearchOutcome outcome;
    } cases[] = {
        {path, {}, SearchOutcome::BadPattern},
        {path, Bytes(33, 0x41), SearchOutcome::BadPattern},
        {dir.File("missing"), {0x41}, SearchOutcome::CannotOpen},
        {dir.Path(), {0x41}, SearchOutcome::CannotOpen},
    };
    for (const auto& c : cases) {
        DumpState w = WindowOn(c.path, 3);
        RecordingProgress progress;
        EXPECT_EQ(SearchFile(w, {c.pattern, true, SearchFrom::Beginning}, progress).Outcome, c.outcome);
        EXPECT_TRUE(progress.Events.empty());
    }
}

TEST(SearchEngine, PatternPastFourGiBInASixGiBSparseFile) {
    TempDir dir;
    // The shift is done in Long, as 6 << 30 would overflow an int.
    const Long size = Long{6} << 30;
    const std::string path = dir.Sparse("six", size);
    const Long markBefore = (Long{4} << 30) + 12345;
    // The first block searched forward begins at markBefore + 1; the pattern starts 8
    // bytes before its end.
    const Long target = markBefore + 1 + BlockSize - 8;
    WriteAt(path, target, "0123456789ABCDEF");
    DumpState w = WindowOn(path, size);
    w.MarkOffset = markBefore;
    RecordingProgress progress;
    EXPECT_EQ(SearchFile(w, Request("0123456789ABCDEF", SearchFrom::CurrentForward), progress).Outcome,
              SearchOutcome::Found);
    // This offset does not fit in 32 bits, so cutting it to that width on the way would show here.
    EXPECT_EQ(w.MarkOffset, target);
    EXPECT_EQ(progress.Positions.size(), 2u);

    // Backward, with the first block beginning 8 bytes into the pattern.
    w.MarkOffset = target + 8 + BlockSize;
    // The find above left a length of 16. With 0 the first block ends just before the mark and
    // begins at target + 8.
    w.MarkLength = 0;
    progress = RecordingProgress();
    EXPECT_EQ(SearchFile(w, Request("0123456789ABCDEF", SearchFrom::CurrentBackward), progress).Outcome,
              SearchOutcome::Found);
    EXPECT_EQ(w.MarkOffset, target);
    EXPECT_EQ(progress.Positions.size(), 2u);
}

TEST(SearchEngine, FindAgainMarksEveryMatchInTurn) {
    TempDir dir;
    // The fixed seed repeats the data from run to run. About one byte in twenty is A, one is a and
    // the rest are digits, so that short patterns occur often enough.
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> kind(0, 19), digit('0', '9');
    std::string bytes(3 * BlockSize + 123, '0');
    for (char& b : bytes) {
        const int k = kind(rng);
        b = static_cast<char>(k == 0 ? 'A' : k == 1 ? 'a' : digit(rng));
    }
    const std::string path = dir.Write("random", bytes);
    const DumpState w = WindowOn(path, static_cast<Long>(bytes.size()));
    const Bytes data(bytes.begin(), bytes.end());
    for (const char* pattern : {"A", "Aa", "A0A", "0123"}) {
        for (const SearchFrom from : {SearchFrom::Beginning, SearchFrom::End}) {
            for (const bool matchCase : {true, false}) {
                const SearchRequest request = Request(pattern, from, matchCase);
                // Without matchCase both data and pattern are folded first, so an exact comparison
                // gives the expected offsets.
                std::vector<Long> every =
                    matchCase ? MatchOffsets(data, request.Pattern)
                              : MatchOffsets(Folded(data, true), Folded(request.Pattern, true));
                // A search from the end meets the same matches last one first.
                if (from == SearchFrom::End)
                    std::reverse(every.begin(), every.end());
                const std::vector<Long> repeated = RepeatedSearches(w, request);
                EXPECT_EQ(repeated, every) << pattern << static_cast<int>(from) << matchCase;
                // Two empty lists would be equal too, so this makes sure the pattern occurs.
                EXPECT_FALSE(repeated.empty());
            }
        }
    }
}

// Find and Find Again at the top of the offset range: the last bytes are found in either
// direction, and a search from the end or past the last match says there is no more.
TEST(SearchFile, TheTopOfTheOffsetRange) {
    std::string why;
    const std::unique_ptr<TempDir> dir = HugeFileFolder(why);
    if (!dir)
        GTEST_SKIP() << why;
    for (const Long size : TopSizes) {
        const std::string path = dir->Sparse("top", size);
        WriteAt(path, size - 3, "end");
        DumpState w = WindowOn(path, size);
        // Far enough back that the search crosses several blocks before it reaches the last bytes.
        w.MarkOffset = size - 100000;
        w.MarkLength = 1;
        EXPECT_EQ(Search(w, Request("end", SearchFrom::CurrentForward)), SearchOutcome::Found);
        EXPECT_EQ(w.MarkOffset, size - 3) << size;
        // From one past the mark just 2 bytes remain, too few for "end", so the search runs and
        // fails instead of being refused.
        EXPECT_EQ(Search(w, Request("end", SearchFrom::CurrentForward)), SearchOutcome::NotFound)
            << size;
        EXPECT_EQ(w.MarkOffset, size);
        // After End the mark stands at the file's size.
        EXPECT_EQ(Search(w, Request("end", SearchFrom::CurrentForward)), SearchOutcome::AtEnd)
            << size;
        EXPECT_EQ(Search(w, Request("end", SearchFrom::CurrentBackward)), SearchOutcome::Found)
            << size;
        EXPECT_EQ(w.MarkOffset, size - 3) << size;
        // A different pattern, so the mark must move from size - 3 to size - 2 and a stale one
        // would be noticed.
        EXPECT_EQ(Search(w, Request("nd", SearchFrom::End)), SearchOutcome::Found) << size;
        EXPECT_EQ(w.MarkOffset, size - 2) << size;
    }
}
