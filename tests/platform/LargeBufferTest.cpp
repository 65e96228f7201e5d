#include "LargeBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

using plat::LargeBuffer;

// Small buffers come from the heap, middle ones from a mapping with its pages in place, large ones
// from a mapping aligned for huge pages: in every way
// every byte asked for is there, and a move hands the memory over whole.
TEST(LargeBuffer, EveryByteIsUsableAndAMoveHandsTheMemoryOver) {
    for (const size_t size : {size_t(2), size_t(4096), (size_t(256) << 10) + 3, size_t(1) << 20, (size_t(2) << 20) + 1,
                              size_t(5) << 20}) {
        SCOPED_TRACE(size);
        LargeBuffer a(size);
        ASSERT_NE(a.get(), nullptr);
        EXPECT_EQ(a.size(), size);
        std::memset(a.get(), 0x5A, size);
        a.get()[size - 1] = 0x11;
        char* const data = a.get();
        LargeBuffer b(std::move(a));
        EXPECT_EQ(a.get(), nullptr);
        EXPECT_EQ(b.get(), data);
        EXPECT_EQ(b.get()[0], 0x5A);
        EXPECT_EQ(b.get()[size - 1], 0x11);
        LargeBuffer c(1);
        c = std::move(b);
        EXPECT_EQ(c.get(), data);
        EXPECT_EQ(c.size(), size);
    }
}
