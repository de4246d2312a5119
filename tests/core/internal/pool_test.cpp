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

// A refusal within a body unwinds to the outermost body, which gives an empty result, with one report; what follows
// the refusal never runs.
TEST_F(Memory, ARefusalUnwindsToTheOutermostBody) {
    bool ran_on = false;
    EXPECT_FAILS(unwinding_refusals([&] {
                     Array inner = unwinding_refusals([&] {
                         refuse_block();
                         ran_on = true;
                         return Array(1);
                     });
                     ran_on = ran_on || failed(inner);
                     return inner;
                 }),
                 "Out of memory!");
    EXPECT_FALSE(ran_on);
    EXPECT_FAILS(unwinding_refusals([]() -> Array { throw std::bad_alloc(); }), "Out of memory!");
    EXPECT_REPORTS(EXPECT_EQ(unwinding_refusals([] { return std::vector<double>(std::size_t{1} << 60).size(); }), 0),
                   "Out of memory!");
    EXPECT_REPORTS(unwinding_refusals([] { refuse_block(); }), "Out of memory!");
}

// Outside every body a refusal returns after its report, and an array constructor gives the empty x_M: so the program's
// own code sees, whether it links the objects or the shared library.
TEST_F(Memory, ARefusalOutsideEveryBodyGivesNothing) {
    EXPECT_REPORTS(refuse_block(), "Out of memory!");
    EXPECT_FAILS(Array(0, 1 << 16, 1 << 16), "Out of memory!");
}

// The program's code that the library calls within a body sees a refused block as it would outside the library, and
// the body unwinds again once that code has returned.
TEST_F(Memory, ARefusalInCodeHandedBackToTheProgramDoesNotUnwind) {
    EXPECT_REPORTS(EXPECT_EQ(unwinding_refusals([] {
                                 const RefusalsHandedBack program_code;
                                 refuse_block();
                                 return 1;
                             }),
                             1),
                   "Out of memory!");
    bool ran_on = false;
    EXPECT_FAILS(unwinding_refusals([&] {
                     { const RefusalsHandedBack program_code; }
                     refuse_block();
                     ran_on = true;
                     return Array(1);
                 }),
                 "Out of memory!");
    EXPECT_FALSE(ran_on);
}

}  // namespace
