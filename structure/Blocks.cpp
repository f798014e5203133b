#include "structure/Blocks.h"

#include <cstdlib>
#include <sys/mman.h>

namespace kaitai {

void* NewStoreBlock(std::size_t bytes) {
    const bool large = bytes == BlockBytes;
    void* p = large ? std::aligned_alloc(BlockBytes, BlockBytes) : std::malloc(bytes);
    if (!p)
        throw std::bad_alloc();
    // Faulting in fresh memory page by page is most of what building a large tree costs.
    if (large)
        madvise(p, BlockBytes, MADV_HUGEPAGE);
    return p;
}

void FreeStoreBlock(void* block) {
    std::free(block);
}

} // namespace kaitai
