#pragma once
// The offsets of a Find All, written by the one thread that scans and read meanwhile by the
// window that lists them. Offsets are kept in pieces that double in size and never move, so
// a reader needs no lock and the list takes less than 16 bytes a match (8 once a piece fills).

#include "core/Helpers.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>

class MatchList {
public:
    // The most offsets kept; matches past them are counted only.
    static constexpr std::size_t Capacity = 1'000'000;

    MatchList() = default;
    MatchList(const MatchList&) = delete;
    MatchList& operator=(const MatchList&) = delete;

    // The scanning thread: adds an offset, ascending; past Capacity it is only counted.
    void Add(Long offset);
    // The same for the matches of one chunk, first + at[k], shown to readers at once.
    void Add(Long first, const int* at, int count);
    // Any thread: the offsets kept so far, and each of them.
    std::size_t Listed() const { return Kept.load(std::memory_order_acquire); }
    Long At(std::size_t index) const;
    // Every match added, kept or not.
    Long Count() const { return Total.load(std::memory_order_acquire); }
    // The bytes the kept offsets take.
    std::size_t BytesTaken() const;
    // The index of the first kept offset at or after offset (Listed() when none).
    std::size_t LowerBound(Long offset) const;

private:
    // Piece k holds 2^k offsets, so the pieces in use are never twice what they hold.
    static constexpr int Pieces = 20;
    void Put(std::size_t index, Long offset);
    static int PieceOf(std::size_t index, std::size_t& within);

    std::array<std::unique_ptr<Long[]>, Pieces> Piece;
    std::atomic<std::size_t> Kept{0};
    std::atomic<Long> Total{0};
};
