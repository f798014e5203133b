// The window's Find and Find Again, beside the file work alone that they cannot avoid,
// for bench/compare-tools.sh to time:
//
//   hexlark_block_loop search HEX-PATTERN FILE [--ignore-case] [--backward] [--marks OUT]
//   hexlark_block_loop read HEX-PATTERN FILE [--backward] [--marks IN]
//
// "search" runs Find from the beginning (from the end with --backward), then Find Again
// until a search finds nothing or MaxFinds matches have been found: each one a whole
// SearchFile, with its opening check and the open, read and close around every block,
// as the window runs it. It prints the number of matches and, with --marks, writes them to
// OUT, one a line. "read" makes the same opens, reads and closes through the same file
// functions into a buffer aligned as the search's, with no scan: the marks that "search"
// wrote say where each search stopped; without them it reads as one search that finds
// nothing.
#include "core/BlockRead.h"
#include "core/File.h"
#include "search/PatternScan.h"
#include "search/SearchEngine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Enough searches to take the many-match cases well past their start, few enough that
// the runs stay short.
constexpr int MaxFinds = 10000;

alignas(64) std::uint8_t Buffer[BlockSize];

// The opening check of one search: open, size, close.
bool CheckFile(const std::string& path, Long& size) {
    ReadOnlyFile file;
    return OpenAndSize(path, file, size);
}

// One block as the search reads it: its own open and close.
bool ReadOneBlock(const std::string& path, Long at, Long& end) {
    ReadOnlyFile file;
    return file.Open(path) && ReadBlock(file, at, end, Buffer) >= 0;
}

// The blocks of one search from p that stops at the match at x, or at the end when x < 0.
bool ReadForward(const std::string& path, Long p, Long x, int m) {
    Long size = 0;
    if (!CheckFile(path, size))
        return false;
    if (p >= size)
        return true;
    do {
        if (!ReadOneBlock(path, p, size))
            return false;
        if (x >= 0 && x + m <= p + BlockSize)
            return true;
        p += BlockSize - m + 1;
    } while (p < size);
    return true;
}

bool ReadBackward(const std::string& path, Long p, Long x, int m) {
    Long size = 0;
    if (!CheckFile(path, size))
        return false;
    if (p < 0)
        return true;
    do {
        const Long first = std::max<Long>(0, p - BlockSize + 1);
        Long end = p + 1;
        if (!ReadOneBlock(path, first, end))
            return false;
        if (x >= 0 && x >= first)
            return true;
        p -= BlockSize - m + 1;
    } while (p >= m - 1);
    return true;
}

int Read(const std::string& path, Long size, int m, bool backward, const std::vector<Long>& marks) {
    Long p = backward ? size - 1 : 0;
    for (const Long x : marks) {
        if (!(backward ? ReadBackward(path, p, x, m) : ReadForward(path, p, x, m)))
            return 1;
        // Find Again's start, from the mark of the match.
        p = backward ? std::min(x + m - 2, size) : x + 1;
    }
    if (marks.size() < static_cast<std::size_t>(MaxFinds) &&
        !(backward ? ReadBackward(path, p, -1, m) : ReadForward(path, p, -1, m)))
        return 1;
    std::printf("%zu\n", marks.size());
    return 0;
}

int Search(DumpState& w, SearchRequest& request, bool backward, const char* marksOut) {
    std::vector<Long> marks;
    SilentProgress progress;
    request.From = backward ? SearchFrom::End : SearchFrom::Beginning;
    while (marks.size() < static_cast<std::size_t>(MaxFinds)) {
        if (SearchFile(w, request, progress).Outcome != SearchOutcome::Found)
            break;
        marks.push_back(w.MarkOffset);
        request.From = backward ? SearchFrom::CurrentBackward : SearchFrom::CurrentForward;
    }
    std::printf("%zu\n", marks.size());
    if (marksOut) {
        std::ofstream out(marksOut);
        for (const Long x : marks)
            out << x << '\n';
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return 2;
    const std::string mode = argv[1];
    SearchRequest request;
    if (!PatternFromHex(argv[2], request.Pattern))
        return 2;
    DumpState w;
    w.FileName = argv[3];
    bool backward = false;
    const char* marksFile = nullptr;
    for (int k = 4; k < argc; ++k) {
        if (std::strcmp(argv[k], "--ignore-case") == 0)
            request.MatchCase = false;
        else if (std::strcmp(argv[k], "--backward") == 0)
            backward = true;
        else if (std::strcmp(argv[k], "--marks") == 0 && k + 1 < argc)
            marksFile = argv[++k];
        else
            return 2;
    }
    if (!CheckFile(w.FileName, w.FileSize))
        return 1;
    if (mode == "search")
        return Search(w, request, backward, marksFile);
    if (mode != "read")
        return 2;
    std::vector<Long> marks;
    if (marksFile) {
        std::ifstream in(marksFile);
        for (Long x = 0; in >> x;)
            marks.push_back(x);
    }
    return Read(w.FileName, w.FileSize, static_cast<int>(request.Pattern.size()), backward, marks);
}
