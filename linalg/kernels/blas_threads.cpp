#include "linalg/kernels/blas_threads.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// OpenBLAS's count of threads, where the BLAS is OpenBLAS.
extern "C" [[gnu::weak]] int openblas_get_num_threads();
extern "C" [[gnu::weak]] void openblas_set_num_threads(int threads);

inline namespace arraxis {
namespace kernels {
namespace {

// The BLAS's count is one setting for the whole process: one caller at a time changes it and puts it back.
std::mutex count_lock;
thread_local int held_count = 0;

// Below this many multiply-adds a part would be small enough for a BLAS to take a path of its own for small matrices.
constexpr double smallest_part = 1 << 20;

}  // namespace

int blas_threads() { return openblas_get_num_threads ? std::max(1, openblas_get_num_threads()) : 1; }

void on_one_blas_thread(const std::function<void(int threads)>& work) {
    if (held_count > 0) return work(held_count);
    if (!openblas_set_num_threads) return work(1);
    const std::lock_guard<std::mutex> lock(count_lock);
    const int threads = blas_threads();
    struct Restore {
        int threads;
        ~Restore() {
            held_count = 0;
            if (threads > 1) openblas_set_num_threads(threads);
        }
    } restore{threads};
    if (threads > 1) openblas_set_num_threads(1);
    held_count = threads;
    work(threads);
}

void run_parts(int count, const std::function<void(int part)>& part) {
    std::vector<std::jthread> helpers;
    int started = 1;
    try {
        helpers.reserve(count - 1);
        for (; started < count; ++started) helpers.emplace_back(part, started);
    } catch (const std::exception&) {
    }
    for (int other = started; other < count; ++other) part(other);
    if (count > 0) part(0);
}

int product_parts(int threads, int size, double multiply_adds) {
    const int blocks = (size + blas_part_alignment - 1) / blas_part_alignment;
    const double largest = std::min<double>({1.0 * threads, 1.0 * blocks, multiply_adds / smallest_part});
    if (largest < 2) return 1;
    // Parts of equal whole blocks; fewer parts where the blocks do not go round.
    const int per_part = (blocks + static_cast<int>(largest) - 1) / static_cast<int>(largest);
    return (blocks + per_part - 1) / per_part;
}

int part_start(int part, int parts, int size) {
    const int blocks = (size + blas_part_alignment - 1) / blas_part_alignment;
    const int per_part = (blocks + parts - 1) / parts;
    return std::min(size, part * per_part * blas_part_alignment);
}

}  // namespace kernels
}  // namespace arraxis
