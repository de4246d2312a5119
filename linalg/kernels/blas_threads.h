// The BLAS on one thread, and the kernels' own threads in place of its.
//
// OpenBLAS shares a product out over its threads by a split that depends on their count, and rounds the elements at
// the edge of a share otherwise than those inside it, or adds the shares' sums in an order of its own. The last bits of
// a product then change with the count, and with them whatever an iteration decides on them: which eigenvalue deflates
// first, the sign of a vector, the turn of the vectors of a cluster. So the kernels run the BLAS on one thread, whose
// bits do not depend on the count, and share the large products out over threads of their own, in parts whose edges
// fall on multiples of 64 rows or columns: on one thread such a part has the bits that it has in the whole (measured
// for OpenBLAS's products of matrices and with vectors, rank-k and rank-2k updates and triangular solves).
#pragma once

#include <functional>

inline namespace arraxis {
namespace kernels {

// The count of threads that the BLAS is set to use, or was before a OneBlasThread set it to one; 1 for a BLAS that has
// none.
int blas_threads();

// While it lives, the BLAS runs on one thread, and calls of the BLAS from other threads of the process run on one
// thread too. One made while another lives on the same thread changes nothing.
class OneBlasThread {
public:
    OneBlasThread();
    ~OneBlasThread();
    OneBlasThread(const OneBlasThread&) = delete;
    OneBlasThread& operator=(const OneBlasThread&) = delete;

    // The count of threads that the BLAS was set to use.
    int threads() const { return threads_; }

private:
    int threads_ = 1;
    bool owner_ = false;
};

void run_parts_on_threads(int count, const std::function<void(int part)>& part);

// Runs part(0) ... part(count - 1) at once, on threads kept for the purpose and on the caller's, and returns when all
// are done. Where no thread can be had, the caller runs the parts itself.
template <class Part>
void run_parts(int count, const Part& part) {
    if (count == 1) return part(0);
    if (count > 1) run_parts_on_threads(count, std::cref(part));
}

// How many threads take `blocks` independent blocks of work: as many as the BLAS may use, and no more than there are
// blocks.
int threads_for(int blocks);

// Calls work(thread, first, end) for the blocks first to end - 1, in `threads` shares at once: share t takes the blocks
// from t * blocks / threads on, and each share has its own `thread`, from 0 to threads - 1. Each block must give the
// same results on any thread, so that they depend neither on the count of threads nor on their timing.
template <class Work>
void share_blocks(int threads, int blocks, const Work& work) {
    if (blocks <= 0) return;
    run_parts(threads, [&](int thread) { work(thread, thread * blocks / threads, (thread + 1) * blocks / threads); });
}

// Where a share of a product along rows or columns may start: a multiple of every block of the BLAS's micro-kernels.
constexpr int blas_part_alignment = 64;

// How many parts of `size` rows or columns a product of `multiply_adds` shares out over `threads`; 1 keeps it whole.
// Each part has a multiple of blas_part_alignment rows or columns (the last one the rest) and is large enough that
// the BLAS takes the same path for it as for the whole.
int product_parts(int threads, int size, double multiply_adds);

// The first row or column, counted from 0, of part `part` of `parts` of `size`; part `parts` gives `size`.
int part_start(int part, int parts, int size);

// The same for the columns of a triangle, in parts of about equal area, of the upper triangle or of the lower.
int triangle_part_start(int part, int parts, int size, bool upper);

// dgemv with the BLAS on one thread, its rows of y shared out over the threads that the BLAS was set to use.
void shared_dgemv(const char* trans, int m, int n, double alpha, const double* a, int lda, const double* x, int incx,
                  double beta, double* y, int incy);

}  // namespace kernels
}  // namespace arraxis
