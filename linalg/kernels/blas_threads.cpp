#include "linalg/kernels/blas_threads.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "arith/blas.h"

// OpenBLAS's count of threads, where the BLAS is OpenBLAS.
extern "C" [[gnu::weak]] int openblas_get_num_threads();
extern "C" [[gnu::weak]] void openblas_set_num_threads(int threads);

inline namespace arraxis {
namespace kernels {
namespace {

// The BLAS's count is one setting for the whole process: one caller at a time changes it and puts it back.
std::mutex count_lock;
thread_local int held_count = 0;

// Below this many multiply-adds a part of a product of matrices would be small enough for a BLAS to take a path of
// its own for small matrices; and a part of a product with a vector would not repay the start of a thread.
constexpr double smallest_part = 1 << 20;
constexpr double smallest_vector_part = 1 << 18;

int parts_of(int threads, int size, double work, double smallest) {
    const int blocks = (size + blas_part_alignment - 1) / blas_part_alignment;
    const double largest = std::min<double>({1.0 * threads, 1.0 * blocks, work / smallest});
    if (largest < 2) return 1;
    // Parts of equal whole blocks; fewer parts where the blocks do not go round.
    const int per_part = (blocks + static_cast<int>(largest) - 1) / static_cast<int>(largest);
    return (blocks + per_part - 1) / per_part;
}

}  // namespace

int blas_threads() { return openblas_get_num_threads ? std::max(1, openblas_get_num_threads()) : 1; }

OneBlasThread::OneBlasThread() {
    if (held_count > 0) {
        threads_ = held_count;
        return;
    }
    if (!openblas_set_num_threads) return;
    count_lock.lock();
    owner_ = true;
    threads_ = blas_threads();
    if (threads_ > 1) openblas_set_num_threads(1);
    held_count = threads_;
}

OneBlasThread::~OneBlasThread() {
    if (!owner_) return;
    held_count = 0;
    if (threads_ > 1) openblas_set_num_threads(threads_);
    count_lock.unlock();
}

void run_parts_on_threads(int count, const std::function<void(int part)>& part) {
    std::vector<std::jthread> helpers;
    int started = 1;
    try {
        helpers.reserve(count - 1);
        for (; started < count; ++started) helpers.emplace_back(part, started);
    } catch (const std::exception&) {
    }
    for (int other = started; other < count; ++other) part(other);
    part(0);
}

int product_parts(int threads, int size, double multiply_adds) {
    return parts_of(threads, size, multiply_adds, smallest_part);
}

int part_start(int part, int parts, int size) {
    const int blocks = (size + blas_part_alignment - 1) / blas_part_alignment;
    const int per_part = (blocks + parts - 1) / parts;
    return std::min(size, part * per_part * blas_part_alignment);
}

void shared_dgemv(const char* trans, int m, int n, double alpha, const double* a, int lda, const double* x, int incx,
                  double beta, double* y, int incy) {
    const bool transposed = *trans != 'N';
    const int size = transposed ? n : m;
    const OneBlasThread blas;
    const int parts = incy > 0 ? parts_of(blas.threads(), size, 1.0 * m * n, smallest_vector_part) : 1;
    run_parts(parts, [&](int part) {
        const int first = part_start(part, parts, size), count = part_start(part + 1, parts, size) - first;
        if (count <= 0) return;
        double* part_y = y + static_cast<std::ptrdiff_t>(first) * incy;
        if (transposed) {
            dgemv_(trans, &m, &count, &alpha, a + static_cast<std::ptrdiff_t>(first) * lda, &lda, x, &incx, &beta,
                   part_y, &incy, 1);
        } else {
            dgemv_(trans, &count, &n, &alpha, a + first, &lda, x, &incx, &beta, part_y, &incy, 1);
        }
    });
}

}  // namespace kernels
}  // namespace arraxis
