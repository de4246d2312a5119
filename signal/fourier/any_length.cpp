#include "signal/fourier/any_length.h"

#include <fftw3.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "arith/engine/processor.h"
#include "arraxis/fourier.h"
#include "core/pool.h"

inline namespace arraxis {
namespace {

// FFTW runs plans side by side, but makes and destroys only one at a time.
constinit std::mutex planner;

// The measuring modes would choose differently from run to run, and so round differently.
constexpr unsigned planning = FFTW_ESTIMATE | FFTW_DESTROY_INPUT;

fftw_complex* as_pairs(double* data) { return reinterpret_cast<fftw_complex*>(data); }

// All that FFTW's choice of a plan depends on. A plan may run on other arrays of the same alignments, and FFTW_ESTIMATE
// chooses the same plan for the same problem, so a kept plan gives the bits that a new one would.
struct PlanKey {
    int length;
    bool complex;
    Direction direction;
    bool in_place;
    int input_alignment, output_alignment;

    bool operator==(const PlanKey&) const = default;
};

using SharedPlan = std::shared_ptr<fftw_plan_s>;

// The plans used last: at most a fixed number of them, and of a fixed number of points in all, as a plan holds tables
// of the length's size. The plan used last is kept whatever its length. A plan lives on while an AnyLengthFft holds it.
class PlanCache {
public:
    SharedPlan plan_for(const PlanKey& key, double* input, double* output) {
        std::vector<SharedPlan> dropped;  // destroyed after the lock is released, as their deleter takes the lock
        std::unique_lock lock(planner);
        const auto found = std::ranges::find(plans_, key, &Kept::key);
        if (found != plans_.end()) {
            std::rotate(plans_.begin(), found, found + 1);
            return plans_.front().plan;
        }
        if (!has_room_for_planning(key.length)) {
            lock.unlock();  // the error hook may make plans of its own
            refuse_block();
            lock.lock();
        }
        plans_.insert(plans_.begin(), {key, SharedPlan(new_plan(key, input, output), destroy_plan)});
        kept_points_ += key.length;
        while (plans_.size() > kept_plans || (plans_.size() > 1 && kept_points_ > most_kept_points)) {
            kept_points_ -= plans_.back().key.length;
            dropped.push_back(std::move(plans_.back().plan));
            plans_.pop_back();
        }
        return plans_.front().plan;
    }

private:
    static constexpr std::size_t kept_plans = 64;
    static constexpr double most_kept_points = 1 << 22;

    struct Kept {
        PlanKey key;
        SharedPlan plan;
    };

    // FFTW ends the process when a block of its own is refused. So the room that planning takes is asked of the heap
    // first, and a lack of it is refused as any other block is: the planner's tables the first time (about 300 KB),
    // and up to about 150 bytes a point while a plan is made.
    bool has_room_for_planning(int length) {
        const std::size_t tables = planner_made_ ? std::size_t{64} << 10 : std::size_t{1} << 20;
        void* room = std::malloc(std::size_t{256} * length + tables);
        const bool has_room = room != nullptr;
        std::free(room);
        planner_made_ = planner_made_ || has_room;
        return has_room;
    }

    static fftw_plan new_plan(const PlanKey& key, double* input, double* output) {
        if (!key.complex) return fftw_plan_dft_r2c_1d(key.length, input, as_pairs(output), planning);
        return fftw_plan_dft_1d(key.length, as_pairs(input), as_pairs(output), static_cast<int>(key.direction),
                                planning);
    }

    static void destroy_plan(fftw_plan plan) {
        const std::lock_guard guard(planner);
        fftw_destroy_plan(plan);
    }

    std::vector<Kept> plans_;  // the one used last first
    double kept_points_ = 0;
    bool planner_made_ = false;
};

constinit PlanCache plan_cache;

}  // namespace

AnyLengthFft::AnyLengthFft(int length, bool complex, Direction direction)
    : length_(length),
      complex_(complex),
      frequencies_(complex ? length : length / 2 + 1),
      input_size_(std::size_t{complex ? 2u : 1u} * length),
      work_(input_size_ + std::size_t{2} * frequencies_),
      input_(work_.data()),
      output_(work_.at(input_size_)) {
    const PlanKey key{length,
                      complex,
                      complex ? direction : Direction::forward,
                      input_ == output_,
                      fftw_alignment_of(input_),
                      fftw_alignment_of(output_)};
    plan_ = plan_cache.plan_for(key, input_, output_);
}

// The copies to and from FFTW's buffers cost about a fifth of a transform of a thousand points, and run widened.
void AnyLengthFft::transform(const double* from_re, const double* from_im, int kept, double* re, double* im) const {
    double* input = input_;
    const double* output = output_;
    if (complex_) {
        run_widened([&] {
            for (std::ptrdiff_t k = 0; k < kept; ++k) {
                input[2 * k] = from_re[k];
                input[2 * k + 1] = from_im[k];
            }
        });
        std::fill(input + std::ptrdiff_t{2} * kept, input + input_size_, 0.0);
        fftw_execute_dft(plan_.get(), as_pairs(input), as_pairs(output_));
    } else {
        std::fill(std::copy_n(from_re, kept, input), input + input_size_, 0.0);
        fftw_execute_dft_r2c(plan_.get(), input, as_pairs(output_));
    }
    run_widened([&, frequencies = frequencies_] {
        for (std::ptrdiff_t k = 0; k < frequencies; ++k) {
            re[k] = output[2 * k];
            im[k] = output[2 * k + 1];
        }
    });
}

void tworeal2complex(int n, double* re, double* im, double* out) {
    for (std::ptrdiff_t k = 0; k < n; ++k) {
        out[2 * k] = re[k];
        out[2 * k + 1] = im[k];
    }
}

void complex2tworeal(int n, double* in, double* re, double* im) {
    for (std::ptrdiff_t k = 0; k < n; ++k) {
        re[k] = in[2 * k];
        im[k] = in[2 * k + 1];
    }
}

}  // namespace arraxis
