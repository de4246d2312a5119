/*
 * Splits a range of blocks into contiguous, nearly equal shares and returns only when all are
 * done.
 */
#include "linalg/kernels/sharing.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

// OpenBLAS's count of threads, where the BLAS is OpenBLAS.
extern "C" [[gnu::weak]] int openblas_get_num_threads();

inline namespace arraxis {
namespace kernels {

int threads_for(int blocks) {
    // The weak symbol has a null address when nothing defines it, so it is tested before the call.
    const int allowed = openblas_get_num_threads ? std::max(1, openblas_get_num_threads()) : 1;
    return std::max(1, std::min(allowed, blocks));
}

void share_blocks(int blocks, const std::function<void(int thread, int first, int end)>& work) {
    if (blocks <= 0) return;
    const int threads = threads_for(blocks);
    // Ten blocks on four threads split as 0-2, 2-5, 5-7 and 7-10, ends excluded.
    const auto share = [&](int thread) { work(thread, thread * blocks / threads, (thread + 1) * blocks / threads); };
    // Destruction joins the helpers, before the locals that `share` refers to go.
    std::vector<std::jthread> helpers;
    int started = 1;
    try {
        helpers.reserve(threads - 1);
        for (; started < threads; ++started) helpers.emplace_back(share, started);
    } catch (const std::exception&) {
    }
    for (int thread = started; thread < threads; ++thread) share(thread);
    share(0);
}

}  // namespace kernels
}  // namespace arraxis
