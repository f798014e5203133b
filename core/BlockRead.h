#pragma once
// Reading one block of a file that may be changing while it is read.

#include "core/File.h"
#include "core/Helpers.h"

#include <cstdint>

// Both the search and the comparison read blocks of this size.
inline constexpr Long BlockSize = 32767;

// Reads min(most, end - at) bytes at `at` (nothing when at >= end) and returns how many
// arrived, or -1 when the read failed. When fewer arrive than were asked for, the file has
// shrunk: end is lowered to where the file now ends, so no later block and no mark reaches
// past it. The block is only ever as long as what was read.
Long ReadBlock(const ReadOnlyFile& file, Long at, Long& end, std::uint8_t* buffer,
               Long most = BlockSize);
