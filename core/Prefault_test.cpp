#include "core/Prefault.h"

#include <gtest/gtest.h>
#include <memory>
#include <numeric>

// Mapping the pages keeps what the buffer holds, for buffers and stretches that start and end
// inside pages or hold no whole page.
TEST(Prefault, KeepsTheBytesOfTheBuffer) {
    constexpr std::size_t Size = 5 * 4096 + 123;
    const auto buffer = std::make_unique<unsigned char[]>(Size);
    std::iota(buffer.get(), buffer.get() + Size, static_cast<unsigned char>(7));
    for (const auto& [from, length] : {std::pair<std::size_t, std::size_t>{0, Size}, {1, Size - 1},
                                      {4095, 4098}, {100, 10}, {0, 0}}) {
        PrefaultPages(buffer.get() + from, length);
        for (std::size_t k = 0; k < Size; ++k)
            ASSERT_EQ(buffer[k], static_cast<unsigned char>(7 + k)) << from << " " << length << " " << k;
    }
}
