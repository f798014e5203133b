#include "compare/SuffixArray.h"

#include <algorithm>
#include <utility>

// Prefix doubling: suffixes sorted by their first k symbols are sorted by their first 2k with
// one stable counting sort on the rank of the first k, the order of the second k being that of
// the suffixes k further on. It ends once every rank differs: after a few rounds on varied
// data, at most log n rounds. The shared lengths then follow in one pass (Kasai's method).
const SortedSuffixes& SuffixSorter::Sort(const std::vector<int>& s, int alphabet) {
    const int n = static_cast<int>(s.size());
    SortedSuffixes& out = Sorted;
    out.Order.resize(s.size());
    out.Common.resize(s.size());
    if (n == 0)
        return out;
    out.Common[0] = 0;
    std::vector<int>& order = out.Order;
    std::vector<int>& rank = Rank;
    std::vector<int>& next = Next;
    std::vector<int>& start = Start;
    rank = s;
    next.resize(s.size());
    start.resize(static_cast<std::size_t>(std::max(alphabet, n)) + 1);

    // Sorts the starts in next stably by rank, of classes values, into order.
    const auto sortByRank = [&](int classes) {
        std::fill(start.begin(), start.begin() + classes + 1, 0);
        for (const int r : rank)
            ++start[r + 1];
        for (int c = 0; c < classes; ++c)
            start[c + 1] += start[c];
        for (const int i : next)
            order[start[rank[i]]++] = i;
    };
    // Ranks the suffixes in order, equal ones alike; the number of ranks.
    const auto renumber = [&](auto same) {
        next[order[0]] = 0;
        for (int r = 1; r < n; ++r)
            next[order[r]] = next[order[r - 1]] + (same(order[r - 1], order[r]) ? 0 : 1);
        std::swap(rank, next);
        return rank[order[n - 1]] + 1;
    };

    for (int i = 0; i < n; ++i)
        next[i] = i;
    sortByRank(alphabet);
    int classes = renumber([&](int a, int b) { return s[a] == s[b]; });
    for (int k = 1; classes < n; k *= 2) {
        // By the second k symbols: the suffixes that have none first, then the others in the
        // order of the suffixes k further on.
        int p = 0;
        for (int i = std::max(0, n - k); i < n; ++i)
            next[p++] = i;
        for (const int i : order)
            if (i >= k)
                next[p++] = i - k;
        sortByRank(classes);
        const auto second = [&](int i) { return i + k < n ? rank[i + k] : -1; };
        classes = renumber([&](int a, int b) { return rank[a] == rank[b] && second(a) == second(b); });
    }

    // Each suffix's rank is now its place in order.
    for (int i = 0, h = 0; i < n; ++i) {
        if (rank[i] == 0) {
            h = 0;
            continue;
        }
        const int j = order[rank[i] - 1];
        while (i + h < n && j + h < n && s[i + h] == s[j + h])
            ++h;
        out.Common[rank[i]] = h;
        h = std::max(0, h - 1);
    }
    return out;
}
