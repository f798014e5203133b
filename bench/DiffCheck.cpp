// Whether hexlark-cli diff lists what one thread finds: the runs of a comparison listing, which
// reads ahead on worker threads, against Differences and then Next Difference run after run
// with every block read in the run's own thread.
//   hexlark_diff_check FILE1 FILE2
// Prints the number of runs and exits 0 when both give the same outcomes and marks, run by
// run; prints the first run that differs and exits 1 otherwise. The scripts run it before
// they time a comparison.

#include "compare/CompareRun.h"
#include "core/ProgressReporter.h"

#include <cstdio>
#include <string>
#include <tuple>

namespace {

using Marks = std::tuple<int, Long, Long, Long, Long, Long, Long>;

Marks MarksOf(const CompareResult& result, const DumpState& a, const DumpState& b) {
    return {static_cast<int>(result.Outcome), a.MarkOffset, a.MarkLength, a.DiffResume, b.MarkOffset,
            b.MarkLength, b.DiffResume};
}

bool Over(CompareOutcome outcome) {
    return outcome != CompareOutcome::Differ;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hexlark_diff_check FILE1 FILE2\n");
        return 2;
    }
    DumpState listedA, listedB, oneA, oneB;
    listedA.FileName = oneA.FileName = argv[1];
    listedB.FileName = oneB.FileName = argv[2];
    CompareListing listing(listedA, listedB, DefaultCapture);
    SilentProgress progress;
    for (long run = 1;; ++run) {
        const CompareResult listed = listing.Next();
        const CompareRequest request{run == 1, DefaultCapture, false, nullptr};
        const CompareResult one = CompareFiles(oneA, oneB, request, [](const std::string&) { return true; },
                                               progress);
        if (MarksOf(listed, listedA, listedB) != MarksOf(one, oneA, oneB)) {
            std::printf("run %ld differs: outcome %d at %lld and %lld, one thread %d at %lld and %lld\n", run,
                        static_cast<int>(listed.Outcome), static_cast<long long>(listedA.MarkOffset),
                        static_cast<long long>(listedB.MarkOffset), static_cast<int>(one.Outcome),
                        static_cast<long long>(oneA.MarkOffset), static_cast<long long>(oneB.MarkOffset));
            return 1;
        }
        if (Over(listed.Outcome)) {
            std::printf("%ld runs alike\n", run);
            return 0;
        }
    }
}
