#pragma once
// Sparse files as large as the largest offset, for the arithmetic at the top of the range.

#include "tests/TempDir.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

inline constexpr std::int64_t TopOffset = std::numeric_limits<std::int64_t>::max();
// The file sizes every offset computation is checked at: 2^63 - 1, - 2, - 16, - 512 and
// - 262,144, a last line of every length and the ends of reading chunks.
inline constexpr std::int64_t TopSizes[] = {TopOffset, TopOffset - 1, TopOffset - 15,
                                            TopOffset - 511, TopOffset - 262143};

// A temporary folder whose filesystem takes files of every size of TopSizes: the usual one,
// or else one in the shared memory folder (a tmpfs). Null, with why saying so, when
// neither takes them.
std::unique_ptr<TempDir> HugeFileFolder(std::string& why);
