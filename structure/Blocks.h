#pragma once
// Storage in large blocks that never move, for the millions of entries a tree can hold:
// it grows without copying what it holds and without room for twice of it, and an entry's
// address stays valid. The first block is small, for the many small trees; the others are
// large and asked to be backed by huge pages, so a large tree is faulted in hundreds of
// times fewer steps.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace kaitai {

// A block of bytes; a large one (BlockBytes) is aligned to its size and backed by huge pages.
void* NewStoreBlock(std::size_t bytes);
void FreeStoreBlock(void* block);
inline constexpr std::size_t FirstBlockBytes = std::size_t{64} << 10;
inline constexpr std::size_t BlockBytes = std::size_t{2} << 20;

template <class T>
class BlockStore {
public:
    BlockStore() = default;
    BlockStore(const BlockStore&) = delete;
    BlockStore& operator=(const BlockStore&) = delete;
    BlockStore(BlockStore&& other) noexcept { Swap(other); }
    BlockStore& operator=(BlockStore&& other) noexcept {
        BlockStore gone(std::move(other));
        Swap(gone);
        return *this;
    }
    ~BlockStore() {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (std::size_t i = 0; i < Count; ++i)
                (*this)[i].~T();
        for (void* b : Blocks)
            FreeStoreBlock(b);
    }

    T& operator[](std::size_t i) { return *At(i); }
    const T& operator[](std::size_t i) const { return *At(i); }
    std::size_t size() const { return Count; }
    bool empty() const { return Count == 0; }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[Count - 1]; }
    const T& back() const { return (*this)[Count - 1]; }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (Count == 0 || (Count >= PerFirst && (Count - PerFirst) % PerBlock == 0)) {
            Blocks.reserve(Blocks.size() + 1);
            Blocks.push_back(NewStoreBlock(Count == 0 ? PerFirst * sizeof(T) : BlockBytes));
        }
        T* at = new (At(Count)) T(std::forward<Args>(args)...);
        ++Count;
        return *at;
    }
    void push_back(const T& v) { emplace_back(v); }
    void push_back(T&& v) { emplace_back(std::move(v)); }

private:
    static constexpr std::size_t PerFirst = FirstBlockBytes / sizeof(T);
    static constexpr std::size_t PerBlock = BlockBytes / sizeof(T);
    static_assert(PerFirst > 0 && alignof(T) <= alignof(std::max_align_t));

    T* At(std::size_t i) const {
        if (i < PerFirst)
            return static_cast<T*>(Blocks[0]) + i;
        i -= PerFirst;
        return static_cast<T*>(Blocks[1 + i / PerBlock]) + i % PerBlock;
    }
    void Swap(BlockStore& other) noexcept {
        std::swap(Blocks, other.Blocks);
        std::swap(Count, other.Count);
    }

    std::vector<void*> Blocks;
    std::size_t Count = 0;
};

} // namespace kaitai
