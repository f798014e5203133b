/*
 * Populates a buffer's pages for writing with one madvise call, or does nothing where
 * MADV_POPULATE_WRITE is undefined.
 */
#include "core/Prefault.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

void PrefaultPages(void* bytes, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(bytes);
    // Rounds inward: with 4096-byte pages, 4098 bytes from address 4095 give 4096 to 8192, one
    // page.
    const std::uintptr_t first = (start + page - 1) / page * page, end = (start + size) / page * page;
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)bytes;
    (void)size;
#endif
}
