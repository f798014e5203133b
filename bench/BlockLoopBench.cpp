// The window's search loop over a whole file, beside the reads alone that the loop
// cannot avoid, for bench/compare-tools.sh to time:
//
//   hexlark_block_loop search|read HEX-PATTERN FILE [--ignore-case] [--backward]
//
// "search" runs the engine's block loop (open, read and close around every block, then
// the scan) through every match, as Find followed by Find Again would, and prints the
// number of matches. "read" only opens, reads and closes the same blocks.
#include "core/BlockRead.h"
#include "search/PatternScan.h"
#include "search/SearchEngine.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The blocks the forward or backward loop reads when nothing stops it early.
long ReadEveryBlock(const char* path, Long size, int m, bool backward) {
    std::vector<char> block(static_cast<std::size_t>(BlockSize));
    long total = 0;
    const Long step = BlockSize - m + 1;
    for (Long p = backward ? size - 1 : 0; backward ? p >= m - 1 : p < size;
         p += backward ? -step : step) {
        const Long first = backward ? LongMax(0, p - BlockSize + 1) : p;
        const Long n = backward ? LongMin(BlockSize, p + 1) : LongMin(BlockSize, size - p);
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        total += ::pread(fd, block.data(), static_cast<std::size_t>(n), first);
        ::close(fd);
    }
    return total;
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
    for (int k = 4; k < argc; ++k) {
        if (std::strcmp(argv[k], "--ignore-case") == 0)
            request.MatchCase = false;
        else if (std::strcmp(argv[k], "--backward") == 0)
            backward = true;
        else
            return 2;
    }
    ReadOnlyFile file;
    if (!OpenAndSize(w.FileName, file, w.FileSize))
        return 1;
    file.Close();
    if (mode == "read") {
        const int m = static_cast<int>(request.Pattern.size());
        std::printf("%ld\n", ReadEveryBlock(w.FileName.c_str(), w.FileSize, m, backward));
        return 0;
    }
    request.From = backward ? FF_END : FF_BEGINNING;
    long matches = 0;
    SearchAll(w, request, [&](Long, const int*, int count) { matches += count; });
    std::printf("%ld\n", matches);
    return 0;
}
