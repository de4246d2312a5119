#include "core/pool.h"

#include "core/scratch.h"
#include "tests/support/fixture.h"

namespace {

using Memory = RuntimeTest;

TEST_F(Memory, ThePoolGrowsByPagesAndReleasesThemWithTheLastChunk) {
    ChunkPool pool;
    std::vector<void*> chunks(129);
    for (void*& chunk : chunks) chunk = pool.take();
    EXPECT_EQ(pool.page_count(), 2);
    for (void* chunk : chunks) pool.give_back(chunk);
    EXPECT_EQ(pool.page_count(), 0);
}

TEST_F(Memory, AScratchBufferWarnsOfACursorPastItsEnd) {
    scratch_buffer_t<int>(3).cursor() += 3;
    EXPECT_TRUE(take_warnings().empty());
    scratch_buffer_t<int>(3).cursor() += 4;
    EXPECT_EQ(take_warnings(), std::vector<std::string>{"possible memory overwrite"});
}

}  // namespace
