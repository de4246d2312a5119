#include "arith/blas_threads.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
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

// What a kept thread may come to map: its stack, the heap that the C library gives a thread, and the work area that
// OpenBLAS maps for each call made while others run (128 MB). OpenBLAS retries without end a work area that the
// system refuses, so a thread starts only while the address space has room for all of it.
constexpr std::size_t room_for_a_thread = std::size_t{256} << 20;

// The parts of one call of run_parts. Each is taken once, by the caller or by a kept thread.
struct Job {
    Job(const std::function<void(int part)>& part, int count) : part(part), count(count) {}

    const std::function<void(int part)>& part;
    const int count;
    const std::thread::id caller = std::this_thread::get_id();
    int taken = 0, finished = 0;
    std::exception_ptr failure;  // of the first part that threw
    std::condition_variable all_finished;
    Job* later = nullptr;  // the job queued after this one
};

// Threads kept for the parts of every caller, as a thread started for each product would cost more than many a part
// does. A caller queues its job and takes its own parts until none is left, while each kept thread that is free takes
// a part of the first job in the queue that has one left; then the caller waits for the parts that others took. So
// callers on several threads share the kept threads, and a part that shares out parts of its own never waits for a
// part that no thread has taken: where no kept thread is free, or none can be started, the caller does them all.
class Workers {
public:
    // A fork takes the lock first, so that the child has the queue as one thread left it.
    Workers() {
        living = this;
        pthread_atfork(before_fork, after_fork_in_parent, after_fork_in_child);
    }

    ~Workers() {
        living = nullptr;
        {
            const std::lock_guard<std::mutex> guard(lock_);
            stopping_ = true;
        }
        wake_.notify_all();
    }

    void run(int count, const std::function<void(int part)>& part) {
        Job job(part, count);
        std::unique_lock<std::mutex> guard(lock_);
        keep_threads(count - 1);
        queue(job);
        for (int other = 1; other < count; ++other) wake_.notify_one();
        while (job.taken < job.count) run_part(job, guard);
        job.all_finished.wait(guard, [&] { return job.finished == job.count; });
        unqueue(job);
        if (job.failure) std::rethrow_exception(job.failure);
    }

private:
    static void before_fork() {
        if (Workers* kept = living) kept->lock_.lock();
    }

    static void after_fork_in_parent() {
        if (Workers* kept = living) kept->lock_.unlock();
    }

    static void after_fork_in_child() {
        if (Workers* kept = living) kept->forget_threads();
    }

    // In a child just forked, which has none of the parent's threads but the one that forked, with the lock that it
    // took before the fork: the kept threads are no longer there to take parts, to be woken or to be joined, and the
    // jobs of the other callers are no longer waited for.
    void forget_threads() {
        new (&wake_) std::condition_variable;  // without the waits of threads that are gone
        static std::vector<std::jthread>* threads_of_the_parent = new std::vector<std::jthread>;
        for (std::jthread& thread : threads_) threads_of_the_parent->push_back(std::move(thread));
        threads_.clear();
        Job** place = &first_;
        while (*place) {
            if ((*place)->caller == std::this_thread::get_id()) {
                place = &(*place)->later;
            } else {
                *place = (*place)->later;
            }
        }
        lock_.unlock();
    }

    void keep_threads(int wanted) {
        try {
            while (static_cast<int>(threads_.size()) < wanted && platform::address_space_has_room(room_for_a_thread)) {
                threads_.emplace_back([this] { serve(); });
            }
        } catch (const std::exception&) {
        }
    }

    void serve() {
        std::unique_lock<std::mutex> guard(lock_);
        while (true) {
            Job* job = nullptr;
            wake_.wait(guard, [&] { return stopping_ || (job = job_with_a_part_left()); });
            if (stopping_) return;
            run_part(*job, guard);
        }
    }

    // A part that throws ends its job: the parts that no thread has taken are dropped, and the caller throws what the
    // part threw once the parts taken have finished, so that no thread is left with a job that has gone.
    void run_part(Job& job, std::unique_lock<std::mutex>& guard) {
        const int part = job.taken++;
        guard.unlock();
        std::exception_ptr failure;
        try {
            job.part(part);
        } catch (...) {
            failure = std::current_exception();
        }
        guard.lock();
        int finished = 1;
        if (failure) {
            if (!job.failure) job.failure = failure;
            finished += job.count - job.taken;
            job.taken = job.count;
        }
        job.finished += finished;
        if (job.finished == job.count) job.all_finished.notify_one();
    }

    Job* job_with_a_part_left() const {
        for (Job* job = first_; job; job = job->later) {
            if (job->taken < job->count) return job;
        }
        return nullptr;
    }

    void queue(Job& job) {
        Job** end = &first_;
        while (*end) end = &(*end)->later;
        *end = &job;
    }

    void unqueue(Job& job) {
        Job** place = &first_;
        while (*place != &job) place = &(*place)->later;
        *place = job.later;
    }

    std::mutex lock_;  // guards all below, and every job in the queue
    std::condition_variable wake_;
    Job* first_ = nullptr;
    bool stopping_ = false;
    std::vector<std::jthread> threads_;  // last, so that they are joined before the rest goes

    static std::atomic<Workers*> living;  // while the threads are kept, for a fork on any thread
};

std::atomic<Workers*> Workers::living = nullptr;

Workers& workers() {
    static Workers kept;
    return kept;
}

}  // namespace

int blas_threads() { return chosen_count.load(std::memory_order_relaxed); }

void set_blas_threads(int count) { chosen_count = count >= 1 ? count : start_up_count; }

int threads_for(int blocks) { return std::max(1, std::min(blas_threads(), blocks)); }

void run_parts_on_threads(int count, const std::function<void(int part)>& part) { workers().run(count, part); }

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
