/*
 * Starts four threads with par_run, waits for them with par_sync and then checks on the main
 * thread what they left behind. Results come back through static storage: an atomic count of the
 * threads whose sums were right, and an array in which an atomic index gives each thread a slot of
 * its own. Neither may be read before par_sync returns.
 */
#include <array>
#include <atomic>
#include <vector>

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
    // Adds 1 if both checks hold; in the second, 200 by 200 elements of 1 + 1 make 80000.
    right_results += isequal(total, sum(squares)) && isequal(sum(sum(large + one_M)), 80000);
    return x_M;
}

TEST_F(Workers, ComputeSideBySide) {
    for (int thread = 0; thread < 4; ++thread) par_run(compute);
    par_sync();
    EXPECT_EQ(right_results, 4);
}

// Transforms of more lengths than FFTW plans are kept for, and small products and determinants, whose steps check the
// installed BLAS on first use.
std::vector<Array> small_work() {
    std::vector<Array> results;
    for (int length = 3; length <= 203; length += 2) {
        const Array x = transpose(colon(1, length)) / 7;
        results.push_back(fft(x));
        results.push_back(ifft(x + i * x));
    }
    // The numbers 1 to 9 alone give a singular matrix; with the unit matrix added, the determinant
    // is -2.
    const Array a = reshape(colon(1, 9), 3, 3) + eye(3, 3);
    results.push_back(det(a));
    results.push_back(a * a);
    results.push_back(a * transpose(colon(1, 3)));
    return results;
}

constexpr int workers = 4;
std::array<std::vector<Array>, workers> work_done;
std::atomic<int> next_worker;

Array do_small_work() {
    // The right side is evaluated first, so slots 0 to 3 go out in the order of finishing. Any
    // order will do, as all slots are compared with the same results.
    work_done[next_worker++] = small_work();
    return x_M;
}

TEST_F(Workers, KeepPlansAndCheckTheBlasSideBySide) {
    for (int thread = 0; thread < workers; ++thread) par_run(do_small_work);
    par_sync();
    // Done after the wait, so that this thread does not make the plans before the workers need
    // them.
    const std::vector<Array> expected = small_work();
    for (const std::vector<Array>& results : work_done) {
        ASSERT_EQ(results.size(), expected.size());
        for (std::size_t k = 0; k < results.size(); ++k) EXPECT_TRUE(isequal(results[k], expected[k])) << k;
    }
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
    // The flags are global, so they are put back only once the worker has ended.
    qv_default_error_flags = flags;
    EXPECT_EQ(take_printed(), "Error: worker: no result\n\n");
}

}  // namespace
