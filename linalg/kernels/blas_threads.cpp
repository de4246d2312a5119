#include "linalg/kernels/blas_threads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstddef>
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
std::atomic<bool> count_lowered = false;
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

// Whether the thread runs parts: the kept threads always, a caller while the kept threads run its parts. Parts of a
// part run on the thread of that part, as the kept threads are then busy with the parts around it.
thread_local bool in_parts = false;

class RunningParts {
public:
    RunningParts() { in_parts = true; }
    ~RunningParts() { in_parts = false; }
    RunningParts(const RunningParts&) = delete;
    RunningParts& operator=(const RunningParts&) = delete;
};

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
            while (static_cast<int>(threads_.size()) < count - 1) threads_.emplace_back([this] { serve(); });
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

int blas_threads() {
    if (held_count > 0) return held_count;
    return openblas_get_num_threads ? std::max(1, openblas_get_num_threads()) : 1;
}

int threads_for(int blocks) { return std::max(1, std::min(blas_threads(), blocks)); }

OneBlasThread::OneBlasThread() {
    if (held_count > 0) {
        threads_ = held_count;
        return;
    }
    if (!openblas_set_num_threads) return;
    // A count of one that no kernel has set is the program's own, and no kernel changes it: then there is nothing to
    // wait for, and kernels on several of the program's threads go on side by side.
    if (!count_lowered && blas_threads() == 1) return;
    count_lock.lock();
    owner_ = true;
    threads_ = blas_threads();
    if (threads_ > 1) {
        count_lowered = true;
        openblas_set_num_threads(1);
    }
    held_count = threads_;
}

OneBlasThread::~OneBlasThread() {
    if (!owner_) return;
    held_count = 0;
    if (threads_ > 1) {
        openblas_set_num_threads(threads_);
        count_lowered = false;
    }
    count_lock.unlock();
}

void run_parts_on_threads(int count, const std::function<void(int part)>& part) {
    if (in_parts) {
        for (int each = 0; each < count; ++each) part(each);
        return;
    }
    Workers& kept = workers();
    if (std::unique_lock<std::mutex> turn(kept.turn, std::try_to_lock); turn.owns_lock()) return kept.run(count, part);
    // The kept threads are busy with another caller's parts.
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

int triangle_part_start(int part, int parts, int size, bool upper) {
    if (part >= parts) return size;
    // The share of the area left of column x is (x / size)^2 in the upper triangle, 1 - (1 - x / size)^2 in the lower.
    const double share = 1.0 * part / parts;
    const double at = size * (upper ? std::sqrt(share) : 1 - std::sqrt(1 - share));
    return std::min(size, static_cast<int>(at / blas_part_alignment) * blas_part_alignment);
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
