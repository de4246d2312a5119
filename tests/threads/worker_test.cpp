#include <atomic>

#include "tests/support/fixture.h"

namespace {

using Workers = RuntimeTest;

std::atomic<int> right_results;

// Touches what threads share without knowing: the pool, the kept blocks, the constants and the generators.
Array compute() {
    Array total("total", 0, 0), squares("squares", 0, 0), largest("largest", 0, 0);
    total = zero_M;
    for (int k = 1; k <= 300; ++k) {
        squares(k) = times(k, k);
        total = total + squares(k);
        squares(c_p, k + 1) = nop_M;
        max(randM(1, 3), i_o, largest, l_M);
    }
    const Array large = ones(200, 200);
    right_results += isequal(total, sum(squares)) && isequal(sum(sum(large + one_M)), 80000);
    return x_M;
}

TEST_F(Workers, ComputeSideBySide) {
    for (int thread = 0; thread < 4; ++thread) par_run(compute);
    par_sync();
    EXPECT_EQ(right_results, 4);
}

TEST_F(Workers, AnErrorThrownOnAWorkerIsShownAndTheWaitEnds) {
    const int flags = qv_default_error_flags;
    qv_set_error_handler(nullptr);
    qv_default_error_flags = error_throw_bit | error_print_bit;
    par_run([] {
        error("worker: no result");
        return x_M;
    });
    par_sync();
    qv_default_error_flags = flags;
    EXPECT_EQ(take_printed(), "Error: worker: no result\n\n");
}

}  // namespace
