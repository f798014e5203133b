#include "structure/Blocks.h"

#include <cstdlib>
#include <sys/mman.h>

namespace kaitai {

void* NewStoreBlock(bool huge) {
    void* p = std::aligned_alloc(BlockBytes, BlockBytes);
    if (!p)
        throw std::bad_alloc();
    // A small tree keeps to the pages it touches; a large one is better served by huge
    // pages, since faulting in fresh memory page by page is most of what building it costs.
    if (huge)
        madvise(p, BlockBytes, MADV_HUGEPAGE);
    return p;
}

void FreeStoreBlock(void* block) {
    std::free(block);
}

} // namespace kaitai
