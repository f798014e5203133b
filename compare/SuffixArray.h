#pragma once
// The suffixes of a sequence of symbols in sorted order, with how many leading symbols each
// shares with the one before it: what finds the longest agreements between two blocks in
// n log n steps for n symbols, rather than by trying every pair of starts.

#include <vector>

struct SortedSuffixes {
    std::vector<int> Order;  // the start of each suffix, in increasing order of the suffixes
    std::vector<int> Common; // Common[r]: the symbols suffix Order[r] shares with Order[r - 1]; 0 at r = 0
};

// Sorts sequence after sequence, keeping its buffers from one to the next: a comparison sorts
// once per difference.
class SuffixSorter {
public:
    // symbols: values from 0 to alphabet - 1. A suffix that is a prefix of another sorts
    // first. What it returns holds until the next call.
    const SortedSuffixes& Sort(const std::vector<int>& symbols, int alphabet);

private:
    SortedSuffixes Sorted;
    std::vector<int> Rank, Next, Start;
};
