// Handing memory back to the system: once large blocks have pages of their
// own, a large block freed does not move the next large ones onto the heap
// (glibc would otherwise raise its threshold to the size of the freed block).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/system_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
TEST(SystemMemoryTest, LargeBlocksKeepPagesOfTheirOwnAfterALargerOneIsFreed) {
    engine::SystemMemory::GiveLargeBlocksPagesOfTheirOwn();
    void* picture = std::malloc(8 * 1024 * 1024);  // a large picture, then gone
    ASSERT_NE(picture, nullptr);
    static_cast<volatile char*>(picture)[0] = 1;
    std::free(picture);

    const size_t mappedBefore = mallinfo2().hblks;
    void* texture = std::malloc(2 * engine::SystemMemory::kLargeBlockBytes);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore + 1) << "the block was carved from the heap";
    std::free(texture);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore) << "its pages were not given back when it was freed";
    engine::SystemMemory::ReturnFreed();
}
#endif

}  // namespace
