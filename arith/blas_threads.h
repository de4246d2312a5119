// The library's own threads, the only ones that its arithmetic runs on.
//
// The BLAS runs on the thread that calls it: the library sets OpenBLAS to one thread and stops the threads that
// OpenBLAS started as it loaded, so none waits beside the program, none must be started when memory is short, and a
// call works alike whichever thread makes it and whatever other threads do. The library shares large products out
// over threads that it keeps, in parts whose edges fall on multiples of 64 rows or columns: on one thread such a part
// has the bits that it has in the whole (measured for OpenBLAS's products of matrices and with vectors, rank-k and
// rank-2k updates and triangular solves). So a result depends neither on the count of threads nor on what runs beside
// it, and an iteration that decides on the last bits of a product (which eigenvalue deflates first, the sign of a
// vector, the turn of the vectors of a cluster) decides alike on any count.
//
// The threads start at the first product that is shared out, and wait asleep for the next. They serve one caller at a
// time: another caller meanwhile runs its parts itself, so that callers on several threads go on side by side, and
// the parts of a part run on the thread of that part.
#pragma once

#include <functional>

inline namespace arraxis {

// How many threads a product may be shared out over: the first positive count of OPENBLAS_NUM_THREADS,
// GOTO_NUM_THREADS and OMP_NUM_THREADS as the process started, and no more than the processors that it may run on,
// which is the count where none is set.
int blas_threads();

// Sets that count for the whole process, for tests and benchmarks; a count below 1 restores the one of start-up.
void set_blas_threads(int count);

void run_parts_on_threads(int count, const std::function<void(int part)>& part);

// Runs part(0) ... part(count - 1), on the kept threads and on the caller's, and returns when all are done. Where no
// thread can be had, the caller runs the parts itself.
template <class Part>
void run_parts(int count, const Part& part) {
    if (count == 1) return part(0);
    if (count > 1) run_parts_on_threads(count, std::cref(part));
}

// How many threads take `blocks` independent blocks of work: as many as a product may use, and no more than there are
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

// How many parts of `size` rows or columns a product of `multiply_adds` is shared out in; 1 keeps it whole. Each part
// has a multiple of blas_part_alignment rows or columns (the last one the rest) and is large enough that the BLAS
// takes the same path for it as for the whole.
int product_parts(int size, double multiply_adds);

// The first row or column, counted from 0, of part `part` of `parts` of `size`; part `parts` gives `size`.
int part_start(int part, int parts, int size);

// The same for the columns of a triangle, in parts of about equal area, of the upper triangle or of the lower.
int triangle_part_start(int part, int parts, int size, bool upper);

// dgemm and dgemv, with the same arguments, in parts of the columns or rows of the result.
void shared_dgemm(const char* transa, const char* transb, int m, int n, int k, double alpha, const double* a, int lda,
                  const double* b, int ldb, double beta, double* c, int ldc);
void shared_dgemv(const char* trans, int m, int n, double alpha, const double* a, int lda, const double* x, int incx,
                  double beta, double* y, int incy);

}  // namespace arraxis
