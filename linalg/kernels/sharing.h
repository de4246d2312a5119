// Independent blocks of work, shared among as many threads as the BLAS may use. Each block gives the same results on
// any thread, so the results depend neither on the count of threads nor on their timing.
#pragma once

#include <functional>

inline namespace arraxis {
namespace kernels {

// How many threads take `blocks` blocks: as many as the BLAS may use (OpenBLAS's count where the BLAS is OpenBLAS, or
// else 1), and no more than there are blocks.
int threads_for(int blocks);

// Calls work(thread, first, end) for the blocks first to end - 1, in threads_for(blocks) shares: thread t takes the
// blocks from t * blocks / threads on, and thread 0 is the caller. Where a thread cannot be started, its share is done
// here. `work` must not throw.
void share_blocks(int blocks, const std::function<void(int thread, int first, int end)>& work);

}  // namespace kernels
}  // namespace arraxis
