#include "search/MatchList.h"

#include <bit>

int MatchList::PieceOf(std::size_t index, std::size_t& within) {
    // Piece k starts at FirstPiece * (2^k - 1).
    const std::size_t scaled = index / FirstPiece + 1;
    const int k = static_cast<int>(std::bit_width(scaled)) - 1;
    within = index - FirstPiece * ((std::size_t{1} << k) - 1);
    return k;
}

void MatchList::Add(Long offset) {
    const std::size_t kept = Kept.load(std::memory_order_relaxed);
    if (kept < Capacity) {
        std::size_t within = 0;
        const int k = PieceOf(kept, within);
        if (!Piece[static_cast<std::size_t>(k)])
            Piece[static_cast<std::size_t>(k)] =
                std::make_unique_for_overwrite<Long[]>(FirstPiece << k);
        Piece[static_cast<std::size_t>(k)][within] = offset;
        // The offset is in place before a reader can see it counted.
        Kept.store(kept + 1, std::memory_order_release);
    }
    Total.store(Total.load(std::memory_order_relaxed) + 1, std::memory_order_release);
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
            bytes += (FirstPiece << k) * sizeof(Long);
    return bytes;
}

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
