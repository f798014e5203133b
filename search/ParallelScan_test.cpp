#include "search/ParallelScan.h"
#include "tests/ScanOracle.h"
#include "tests/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs check in a child process, where a fault in the threads kills only the child, and
// gives what it reported: empty when all was well.
template <typename Check>
std::string InChild(const Check& check) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL); // not left running when the test runner is stopped
        close(pipeFds[0]);
        const std::string failure = check();
        const ssize_t written = write(pipeFds[1], failure.data(), failure.size());
        _exit(written == static_cast<ssize_t>(failure.size()) ? 0 : 3);
    }
    close(pipeFds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return "no child";
    if (!WIFEXITED(status))
        return report + " the child ended on signal " + std::to_string(WTERMSIG(status));
    return report;
}

struct Found {
    bool Read = false;
    std::vector<Long> At;
    Long Count = 0;
};

Found Scanned(const std::string& path, Long size, const Bytes& pattern, bool countOnly,
              ParallelScanShape shape, const MatchSink& also = {}) {
    const PatternScanner scan(pattern.data(), static_cast<int>(pattern.size()), nullptr);
    ReadOnlyFile file;
    Found found;
    if (!file.Open(path))
        return found;
    found.Read = ScanFileForward(file, size, scan, countOnly, shape, [&](Long first, const int* at, int n) {
        found.Count += n;
        for (int k = 0; at && k < n; ++k)
            found.At.push_back(first + at[k]);
        if (also)
            also(first, at, n);
    });
    return found;
}

// Data whose matches overlap and crowd (two letters, one letter) besides random bytes.
Bytes MadeData(int kind, std::size_t size, std::mt19937& random) {
    Bytes data(size);
    for (auto& b : data)
        b = kind == 0 ? static_cast<std::uint8_t>(random()) : kind == 1 ? "ab"[random() % 2] : 'a';
    return data;
}

} // namespace

TEST(ParallelScan, GivesTheMatchesOfADirectScanInFileOrderAcrossEverySeam) {
    const std::string failure = InChild([] {
        TempDir dir;
        std::mt19937 random(33);
        std::ostringstream why;
        int failures = 0;
        for (int kind = 0; kind < 3; ++kind) {
            for (const int m : {1, 2, 3, 4, 16, 32}) {
                // Pieces of one read and of more than one (a read is 256 KiB).
                for (const Long stretch : {Long{1}, Long{m}, Long{4093}, Long{65536}, Long{300001}}) {
                    const auto size = static_cast<std::size_t>(std::clamp<Long>(stretch * 9 + 11, 3000, 700000));
                    Bytes data = MadeData(kind, size, random);
                    // A pattern taken from the data, planted across every seam at an offset
                    // that straddles it, and at both ends.
                    const std::size_t from = random() % (size - 64);
                    const Bytes pattern(data.begin() + static_cast<long>(from),
                                        data.begin() + static_cast<long>(from) + m);
                    for (Long seam = stretch; stretch > m && seam + m < static_cast<Long>(size); seam += stretch) {
                        const Long at = seam - 1 - static_cast<Long>(random() % static_cast<unsigned>(m));
                        std::copy(pattern.begin(), pattern.end(), data.begin() + at);
                    }
                    std::copy(pattern.begin(), pattern.end(), data.begin());
                    std::copy(pattern.begin(), pattern.end(), data.end() - m);
                    const std::string path = dir.Write("data", data);
                    const std::vector<Long> expected = MatchOffsets(data, pattern);
                    const auto n = static_cast<Long>(expected.size());
                    for (const int threads : {1, 2, 3, 4}) {
                        const ParallelScanShape shape{threads, stretch};
                        const Found listed = Scanned(path, static_cast<Long>(size), pattern, false, shape);
                        const Found counted = Scanned(path, static_cast<Long>(size), pattern, true, shape);
                        if ((!listed.Read || listed.At != expected || listed.Count != n || !counted.Read ||
                             counted.Count != n || !counted.At.empty()) &&
                            ++failures <= 10)
                            why << "data " << kind << ", m " << m << ", stretch " << stretch
                                << ", threads " << threads << ": " << listed.At.size() << " and "
                                << counted.Count << " matches, not " << n << "\n";
                    }
                }
            }
        }
        return why.str();
    });
    EXPECT_EQ(failure, "");
}

TEST(ParallelScan, AFileCutShortWhileSearchedEndsTheSearchWhereItNowEnds) {
    // Every byte matches. The caller cuts the file when it is given the matches of a piece,
    // while other threads may be reading ahead: a read that races the cut can see the bytes
    // past the new end as zeros, so past it any matches may be missing. What must hold: the
    // search ends, in file order, with every match before the new end and none past the old.
    const std::string failure = InChild([] {
        TempDir dir;
        std::ostringstream why;
        const Long size = 1 << 20;
        for (const int threads : {2, 4}) {
            for (const Long cutTo : {Long{0}, Long{1}, Long{100000}, Long{524287}, size - 1}) {
                const std::string path = dir.Write("shrinking", Bytes(static_cast<std::size_t>(size), 'a'));
                bool cut = false;
                const Found found = Scanned(path, size, Bytes{'a', 'a'}, false, {threads, 4096},
                                            [&](Long, const int*, int) {
                                                if (!cut)
                                                    Truncate(path, cutTo);
                                                cut = true;
                                            });
                bool ordered = std::is_sorted(found.At.begin(), found.At.end()) &&
                               std::adjacent_find(found.At.begin(), found.At.end()) == found.At.end() &&
                               (found.At.empty() || (found.At.front() >= 0 && found.At.back() < size - 1));
                for (Long k = 0; ordered && k < cutTo - 1; ++k)
                    ordered = k < static_cast<Long>(found.At.size()) && found.At[static_cast<std::size_t>(k)] == k;
                if (!found.Read || !ordered)
                    why << threads << " threads, cut to " << cutTo << ": " << found.At.size()
                        << " matches\n";
            }
        }
        return why.str();
    });
    EXPECT_EQ(failure, "");
}
