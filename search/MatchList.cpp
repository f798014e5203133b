/*
 * Keeps match offsets in pieces that double in size, so growing never moves an entry already
 * stored. Add writes the offsets first and then publishes the count, which lets another thread
 * read the entries counted so far.
 */
#include "search/MatchList.h"

#include <bit>

// Index 5: the bit width of 6 is 3, so k is 2; that piece starts at 3 and within is 2.
int MatchList::PieceOf(std::size_t index, std::size_t& within) {
    // Piece k starts at 2^k - 1.
    const int k = static_cast<int>(std::bit_width(index + 1)) - 1;
    within = index - ((std::size_t{1} << k) - 1);
    return k;
}

void MatchList::Put(std::size_t index, Long offset) {
    std::size_t within = 0;
    const auto k = static_cast<std::size_t>(PieceOf(index, within));
    if (!Piece[k])
        Piece[k] = std::make_unique_for_overwrite<Long[]>(std::size_t{1} << k);
    Piece[k][within] = offset;
}

void MatchList::Add(Long offset) {
    Add(offset, nullptr, 1);
}

void MatchList::Add(Long first, const int* at, int count) {
    std::size_t kept = Kept.load(std::memory_order_relaxed);
    for (int i = 0; i < count && kept < Capacity; ++i)
        Put(kept++, first + (at ? at[i] : 0));
    // The offsets are in place before a reader can see them counted.
    Kept.store(kept, std::memory_order_release);
    // Total also counts matches past Capacity, which are not stored. The separate load and store
    // allow only one adding thread.
    Total.store(Total.load(std::memory_order_relaxed) + count, std::memory_order_release);
}

Long MatchList::At(std::size_t index) const {
    std::size_t within = 0;
    const int k = PieceOf(index, within);
    return Piece[static_cast<std::size_t>(k)][within];
}

std::size_t MatchList::BytesTaken() const {
    std::size_t bytes = 0;
    for (std::size_t k = 0; k < Piece.size(); ++k)
        if (Piece[k])
            bytes += (std::size_t{1} << k) * sizeof(Long);
    return bytes;
}

// Needs ascending offsets; gives the count read at the start when all are smaller.
std::size_t MatchList::LowerBound(Long offset) const {
    std::size_t low = 0, high = Listed();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (At(mid) < offset)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}
