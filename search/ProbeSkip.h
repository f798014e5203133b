#pragma once
// The scanner's fast loop over blocks of 64 windows in which two probes cannot both hit,
// or in which a run of one byte class cannot lie, in 32-byte vectors where the processor
// has them (AVX2, found at run time). Elsewhere nothing is skipped and the scanner's own
// 16-byte loop does the work.

#include <cstdint>

// Two pattern positions and the block bytes that may stand at each (A and B are equal
// when only one byte may).
struct ProbePair {
    int At0 = 0, At1 = 0;
    std::uint8_t A0 = 0, B0 = 0, A1 = 0, B1 = 0;
};

// True when the skips below run on this processor (and have not been turned off).
bool ProbeSkipActive();
// Turns the skips off or back on, so that both ways of scanning can be compared.
void SetProbeSkip(bool on);

// Window w holds a probe's byte when block[w + At] is A or B. The first w' = w + 64k
// (k >= 0) for which some window w' .. w' + 63 holds both probes' bytes, or the first with
// w' + 63 > last when none does; last + max(At0, At1) must be inside the block. Without
// the skips, w.
int SkipForward(ProbePair pair, const std::uint8_t* block, int w, int last);
// The mirror image: the first w' = w - 64k for which some window w' - 63 .. w' holds both,
// or the first below 63.
int SkipBackward(ProbePair pair, const std::uint8_t* block, int w);

// A run of m bytes each A or B. Every window of m >= 2g - 1 bytes holds a whole group of g
// bytes aligned at any step's start, g being 2, 4 or 8. The skips take as the class every
// byte that differs from A only in bits where A and B differ: the class itself when A and
// B are one bit apart (a letter's two cases) or equal.
struct RunGroup {
    std::uint8_t A = 0, B = 0;
    int G = 2;
};

// A w' = w + 64k (k >= 0) such that no window from w to w' - 1 holds a group of the class
// aligned at w, and either some group at w' + jg (0 <= j <= 64 / g) is wholly of the class
// or w' + 63 > last; last + 2g - 2 must be inside the block. Without the skips, w.
int SkipRunForward(RunGroup run, const std::uint8_t* block, int w, int last);
// The mirror image, groups aligned at w + 1: a w' = w - 64k with no window from w' + 1 to
// w holding one, and either one at w' - 63 + jg wholly of the class or w' < 63.
int SkipRunBackward(RunGroup run, const std::uint8_t* block, int w);
