#include "arith/blas_threads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "arith/blas.h"
#include "platform/memory.h"
#include "platform/process.h"

inline namespace arraxis {
namespace {

// The count as OpenBLAS's threaded builds read it, so that a setting made for them holds here alike.
int count_at_start_up() {
    int count = 0;
    for (const char* name : {"OPENBLAS_NUM_THREADS", "GOTO_NUM_THREADS", "OMP_NUM_THREADS"}) {
        const char* value = std::getenv(name);
        if (value && std::atoi(value) > 0) {
            count = std::atoi(value);
            break;
        }
    }
    const int processors = platform::processors();
    return count > 0 ? std::min(count, processors) : processors;
}

const int start_up_count = count_at_start_up();
std::atomic<int> chosen_count = start_up_count;

// OpenBLAS's count of threads, and the end of its threads, where the BLAS is OpenBLAS.
extern "C" [[gnu::weak]] void openblas_set_num_threads(int threads);
extern "C" [[gnu::weak]] int blas_thread_shutdown_();

// Takes the BLAS's threads over as the library loads. OpenBLAS then no longer starts threads of its own, and so never
// fails to start one when memory is short. It also maps a work area at the first call that needs one and keeps it for
// later calls, but while the system refuses the mapping it retries without end: one small call maps it now, while
// memory is plentiful, so that a call made when memory is short never waits for it.
[[gnu::constructor]] void own_blas_threads() {
    if (openblas_set_num_threads) openblas_set_num_threads(1);
    if (blas_thread_shutdown_) blas_thread_shutdown_();
    const int order = 1;
    const double one = 1, zero = 0;
    double element = 1;
    dgemm_("N", "N", &order, &order, &order, &one, &one, &order, &one, &order, &zero, &element, &order, 1, 1);
}

// Below this many multiply-adds a part of a product of matrices would be small enough for a BLAS to take a path of
// its own for small matrices; and a part of a product with a vector would not repay the wake of a thread.
constexpr double smallest_part = 1 << 20;
constexpr double smallest_vector_part = 1 << 18;

int parts_of(int size, double work, double smallest) {
    const int blocks = (size + blas_part_alignment - 1) / blas_part_alignment;
    const double largest = std::min<double>({1.0 * blas_threads(), 1.0 * blocks, work / smallest});
    if (largest < 2) return 1;
    // Parts of equal whole blocks; fewer parts where the blocks do not go round.
    const int per_part = (blocks + static_cast<int>(largest) - 1) / static_cast<int>(largest);
    return (blocks + per_part - 1) / per_part;
}

// Whether the thread runs parts: the kept threads always, a caller while the kept threads run its parts.
thread_local bool in_parts = false;

class RunningParts {
public:
    RunningParts() { in_parts = true; }
    ~RunningParts() { in_parts = false; }
    RunningParts(const RunningParts&) = delete;
    RunningParts& operator=(const RunningParts&) = delete;
};

// What a kept thread may come to map: its stack, the heap that the C library gives a thread, and the work area that
// OpenBLAS maps for each call made while others run (128 MB). OpenBLAS retries without end a work area that the
// system refuses, so a thread starts only while the address space has room for all of it.
constexpr std::size_t room_for_a_thread = std::size_t{256} << 20;

// Threads kept for the parts of one caller at a time, as a thread started for each product would cost more than many
// a part does. Each part goes to the first thread that is free, the caller's among them: where no thread can be
// started, the caller does them all.
class Workers {
public:
    std::mutex turn;  // held by the caller whose parts run

    ~Workers() {
        {
            const std::lock_guard<std::mutex> guard(lock_);
            stopping_ = true;
        }
        wake_.notify_all();
    }

    void run(int count, const std::function<void(int part)>& part) {
        const RunningParts caller;
        std::unique_lock<std::mutex> guard(lock_);
        try {
            while (static_cast<int>(threads_.size()) < count - 1 &&
                   platform::address_space_has_room(room_for_a_thread)) {
                threads_.emplace_back([this] { serve(); });
            }
        } catch (const std::exception&) {
        }
        job_ = &part;
        count_ = count;
        next_ = 0;
        finished_ = 0;
        wake_.notify_all();
        while (next_ < count_) run_next(guard);
        done_.wait(guard, [&] { return finished_ == count_; });
        job_ = nullptr;
    }

private:
    void serve() {
        const RunningParts worker;
        std::unique_lock<std::mutex> guard(lock_);
        while (true) {
            wake_.wait(guard, [&] { return stopping_ || (job_ && next_ < count_); });
            if (stopping_) return;
            run_next(guard);
        }
    }

    void run_next(std::unique_lock<std::mutex>& guard) {
        const int part = next_++;
        const std::function<void(int)>& job = *job_;
        guard.unlock();
        job(part);
        guard.lock();
        if (++finished_ == count_) done_.notify_all();
    }

    std::mutex lock_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0, next_ = 0, finished_ = 0;
    bool stopping_ = false;
    std::vector<std::jthread> threads_;  // last, so that they are joined before the rest goes
};

Workers& workers() {
    static Workers kept;
    return kept;
}

}  // namespace

int blas_threads() { return chosen_count.load(std::memory_order_relaxed); }

void set_blas_threads(int count) { chosen_count = count >= 1 ? count : start_up_count; }

int threads_for(int blocks) { return std::max(1, std::min(blas_threads(), blocks)); }

void run_parts_on_threads(int count, const std::function<void(int part)>& part) {
    if (!in_parts) {
        Workers& kept = workers();
        if (std::unique_lock<std::mutex> turn(kept.turn, std::try_to_lock); turn.owns_lock()) {
            return kept.run(count, part);
        }
    }
    // The kept threads are busy with another caller's parts, or with the part that this one is.
    for (int other = 0; other < count; ++other) part(other);
}

int product_parts(int size, double multiply_adds) { return parts_of(size, multiply_adds, smallest_part); }

int part_start(int part, int parts, int size) {
    const int blocks = (size + blas_part_alignment - 1) / blas_part_alignment;
    const int per_part = (blocks + parts - 1) / parts;
    return std::min(size, part * per_part * blas_part_alignment);
}

int triangle_part_start(int part, int parts, int size, bool upper) {
    if (part >= parts) return size;
    // The share of the area left of column x is (x / size)^2 in the upper triangle, 1 - (1 - x / size)^2 in the lower.
    const double share = 1.0 * part / parts;
    const double at = size * (upper ? std::sqrt(share) : 1 - std::sqrt(1 - share));
    return std::min(size, static_cast<int>(at / blas_part_alignment) * blas_part_alignment);
}

// In parts of the longer side of c.
void shared_dgemm(const char* transa, const char* transb, int m, int n, int k, double alpha, const double* a, int lda,
                  const double* b, int ldb, double beta, double* c, int ldc) {
    const bool by_columns = n >= m;
    const int size = by_columns ? n : m;
    const int parts = product_parts(size, 1.0 * m * n * k);
    // The first of `count` rows of op(a) or columns of op(b), and the first of their columns or rows of c.
    const bool a_plain = *transa == 'N' || *transa == 'n', b_plain = *transb == 'N' || *transb == 'n';
    run_parts(parts, [&](int part) {
        const int first = part_start(part, parts, size), count = part_start(part + 1, parts, size) - first;
        if (count <= 0) return;
        if (by_columns) {
            const double* b_part = b + (b_plain ? static_cast<std::ptrdiff_t>(first) * ldb : first);
            dgemm_(transa, transb, &m, &count, &k, &alpha, a, &lda, b_part, &ldb, &beta,
                   c + static_cast<std::ptrdiff_t>(first) * ldc, &ldc, 1, 1);
        } else {
            const double* a_part = a + (a_plain ? first : static_cast<std::ptrdiff_t>(first) * lda);
            dgemm_(transa, transb, &count, &n, &k, &alpha, a_part, &lda, b, &ldb, &beta, c + first, &ldc, 1, 1);
        }
    });
}

void shared_dgemv(const char* trans, int m, int n, double alpha, const double* a, int lda, const double* x, int incx,
                  double beta, double* y, int incy) {
    const bool transposed = *trans != 'N' && *trans != 'n';
    const int size = transposed ? n : m;
    const int parts = incy > 0 ? parts_of(size, 1.0 * m * n, smallest_vector_part) : 1;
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

}  // namespace arraxis
