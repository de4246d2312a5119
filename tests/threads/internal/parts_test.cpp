// Work shared out in parts over the threads that the kernels keep.
#include <atomic>
#include <vector>

#include "linalg/kernels/blas_threads.h"
#include "tests/support/fixture.h"

namespace {

using Parts = RuntimeTest;

// A part that shares out parts of its own runs them on its thread, while the kept threads run the other parts.
TEST_F(Parts, PartsOfPartsAllRun) {
    std::vector<std::atomic<int>> runs(4 * 3);
    kernels::run_parts(4, [&](int part) { kernels::run_parts(3, [&](int inner) { ++runs[3 * part + inner]; }); });
    for (std::size_t k = 0; k < runs.size(); ++k) EXPECT_EQ(runs[k], 1) << k;
}

}  // namespace
