#pragma once
// Work cut into numbered pieces, each built on one of a few worker threads and handed to the
// caller's thread in order of its number, as if one thread had done it all from the start.
// Building (reading, scanning, formatting) runs on several cores at once while the caller
// consumes the pieces before it; a ring of slots holds the pieces built ahead of the caller,
// so the memory a run takes is fixed however long the work is.

#include "core/Helpers.h"

#include <functional>

// Builds piece `index` into ring slot `slot`, on worker thread `worker` (0 to threads - 1;
// what a worker keeps between its pieces, such as a read buffer, can live at that index).
using PieceBuilder = std::function<void(int worker, int slot, Long index)>;
// Takes piece `index` from its slot, on the caller's thread; false stops the run, and no later
// piece is given.
using PieceTaker = std::function<bool(int slot, Long index)>;

// The slot of piece `index`, in a ring of `slots`: the caller sizes its slots by it.
inline int PieceSlot(Long index, int slots) { return static_cast<int>(index % slots); }

// Builds pieces 0 to pieces - 1 on up to `threads` workers, never more than `slots` pieces
// ahead of the last one taken (a slot is built again only after it was taken), and gives each
// to take in order. False when no worker thread could be started (or threads or slots are
// below 1): then nothing was built.
bool RunOrderedPieces(Long pieces, int threads, int slots, const PieceBuilder& build,
                      const PieceTaker& take);
