/*
 * Reads one block, clamped to end, and lowers end when the read comes up short.
 */
#include "core/BlockRead.h"

#include <algorithm>

Long ReadBlock(const ReadOnlyFile& file, Long at, Long& end, std::uint8_t* buffer, Long most) {
    const Long want = std::max<Long>(0, std::min(most, end - at));
    if (want == 0)
        return 0;
    const Long got = file.ReadAt(at, buffer, static_cast<std::size_t>(want));
    if (got < 0 || got == want)
        return got;
    const Long now = file.Size();
    // A file that has grown again cannot raise end past at + got.
    end = now >= 0 ? std::min(at + got, now) : at + got;
    return got;
}
