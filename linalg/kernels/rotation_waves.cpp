#include "linalg/kernels/rotation_waves.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

#include "arith/engine/processor.h"
#include "linalg/kernels/crossovers.h"

// OpenBLAS's count of threads, where the BLAS is OpenBLAS.
extern "C" [[gnu::weak]] int openblas_get_num_threads();

inline namespace arraxis {
namespace kernels {
namespace {

// The blocks of rows are independent, so that they can go to as many threads as the BLAS may use, with the same
// results.
int allowed_threads() { return openblas_get_num_threads ? std::max(1, openblas_get_num_threads()) : 1; }

// How many sweeps one pass over the matrix carries, and how many rows it takes at a time: the columns that a wave of
// that many sweeps spans, times the rows, stay within the second-level cache.
constexpr int sweeps_per_pass = 32;
constexpr int rows_per_block = 64;

// A rotation whose cosine is smaller than its sine crosses its columns over, so that it multiplies the factors of its
// columns by no less than 1 / sqrt(2) in magnitude. A column meets two rotations of each sweep, and so its stored
// multiple grows by at most 2^sweeps_per_pass in one pass.

// The stored columns x and y of one row become x + p y and y + q x, or y + p x and x + q y when crossed.
template <bool crossed>
void shear(double p, double q, double& x, double& y) {
    const double lower = x;
    const double upper = y;
    if constexpr (crossed) {
        x = std::fma(p, lower, upper);
        y = std::fma(q, upper, lower);
    } else {
        x = std::fma(p, upper, lower);
        y = std::fma(q, lower, upper);
    }
}

template <bool crossed>
void shear_rows(double p, double q, double* x, double* y, int rows) {
    for (int r = 0; r < rows; ++r) shear<crossed>(p, q, x[r], y[r]);
}

// Two rotations each of two sweeps, on four neighbouring columns w, x, y, z: the first sweep's on (x, y) and (y, z),
// the second's on (w, x) and (x, y), in the order in which each column meets them. Every element is loaded and stored
// once for the four. Bit k of `crossed` tells whether rotation k crosses its columns over.
template <int crossed>
void shear_rows_twice_twice(const double* p, const double* q, double* w, double* x, double* y, double* z, int rows) {
    for (int r = 0; r < rows; ++r) {
        double a = w[r];
        double b = x[r];
        double d = y[r];
        double e = z[r];
        shear<(crossed & 1) != 0>(p[0], q[0], b, d);
        shear<(crossed & 2) != 0>(p[1], q[1], a, b);
        shear<(crossed & 4) != 0>(p[2], q[2], d, e);
        shear<(crossed & 8) != 0>(p[3], q[3], b, d);
        w[r] = a;
        x[r] = b;
        y[r] = d;
        z[r] = e;
    }
}

// Calls the form of shear_rows_twice_twice for this pattern of crossings.
template <int... patterns>
void shear_rows_twice_twice(int crossed, const double* p, const double* q, double* w, double* x, double* y, double* z,
                            int rows, std::integer_sequence<int, patterns...>) {
    ((crossed == patterns ? shear_rows_twice_twice<patterns>(p, q, w, x, y, z, rows) : void()), ...);
}

void scale_rows(double factor, double* x, int rows) {
    for (int r = 0; r < rows; ++r) x[r] *= factor;
}

}  // namespace

RotationWaves::RotationWaves(MatrixView<double> a, MatrixView<double> b)
    : a_(a), b_(b), defers_(a.rows() >= crossovers().rotation_waves) {}

void RotationWaves::start_sweep(bool upward) {
    if (!defers_ || a_.empty()) return;
    if (static_cast<int>(sweeps_.size()) == sweeps_per_pass || (!sweeps_.empty() && downward_ == upward)) flush();
    downward_ = !upward;
    sweeps_.push_back({0, static_cast<int>(c_.size()), 0});
}

void RotationWaves::rotate(Rotation g, int x, int y) {
    if (a_.empty()) return;
    if (!defers_) {
        kernels::rotate(g, a_.column(x), a_.column(y));
        if (!b_.empty()) kernels::rotate(g, b_.column(x), b_.column(y));
        return;
    }
    // Counted from the end, the lower column of a pair becomes the upper, and the rotation takes the other sign.
    const bool in_order = (x < y) != downward_;
    Sweep& sweep = sweeps_.back();
    if (sweep.count++ == 0) sweep.first = downward_ ? a_.cols() - std::max(x, y) + 1 : std::min(x, y);
    c_.push_back(g.c);
    s_.push_back(in_order ? g.s : -g.s);
}

void RotationWaves::flush() {
    if (sweeps_.empty()) return;
    plan_passes();
    apply_to(a_);
    if (!b_.empty()) apply_to(b_);
    sweeps_.clear();
    c_.clear();
    s_.clear();
}

// The rotations in their order, each in the scaled form that the factors of its columns at that point give: columns
// X = f x and Y = g y become c X + s Y = (c f) (x + (s g) / (c f) y) and c Y - s X = (c g) (y - (s f) / (c g) x), or,
// crossed over, (s g) (y + (c f) / (s g) x) and (-s f) (x - (c g) / (s f) y).
std::vector<RotationWaves::Shear> RotationWaves::scale_rotations(std::vector<double>& factors) const {
    std::vector<Shear> shears(c_.size());
    for (const Sweep& sweep : sweeps_) {
        for (int i = 0; i < sweep.count; ++i) {
            const double c = c_[sweep.start + i];
            const double s = s_[sweep.start + i];
            double& f = factors[sweep.first + i];
            double& g = factors[sweep.first + i + 1];
            if (std::abs(c) >= std::abs(s)) {
                shears[sweep.start + i] = {s * g / (c * f), -s * f / (c * g), false};
                f *= c;
                g *= c;
            } else {
                shears[sweep.start + i] = {c * f / (s * g), -c * g / (s * f), true};
                const double crossed_f = s * g;
                g = -s * f;
                f = crossed_f;
            }
        }
    }
    return shears;
}

// The sweeps go in pairs, 2 p and 2 p + 1, and pair p takes at the time t the block of rotations that the first sweep
// makes on the columns k, k + 1 and k + 2 and the second on k - 1, k and k + 1, where k = 2 (t - p). Each column then
// meets its rotations in their order when the pairs of one time go in ascending order. After the last time at which a
// rotation meets a column, the column is scaled back.
void RotationWaves::plan_passes() {
    std::vector<double> factors(a_.cols() + 2, 1);
    const std::vector<Shear> shears = scale_rotations(factors);
    const int sweeps = static_cast<int>(sweeps_.size());
    const int pairs = (sweeps + 1) / 2;
    // The rotation that sweep q makes on the columns k and k + 1, if it makes one.
    const auto find = [&](int q, int k) {
        if (q >= sweeps) return -1;
        const Sweep& sweep = sweeps_[q];
        const int i = k - sweep.first;
        return i >= 0 && i < sweep.count ? sweep.start + i : -1;
    };
    int earliest = INT_MAX;
    int latest = INT_MIN;
    std::vector<int> last_time(a_.cols() + 2, -1);
    for (int q = 0; q < sweeps; ++q) {
        const Sweep& sweep = sweeps_[q];
        if (sweep.count == 0) continue;
        // Sweep 2 p makes its rotation on k at the time p + k / 2, and sweep 2 p + 1 on k at p + (k + 1) / 2.
        const int p = q / 2;
        const int lag = q % 2;
        earliest = std::min(earliest, p + (sweep.first + lag) / 2);
        latest = std::max(latest, p + (sweep.first + sweep.count - 1 + lag) / 2);
        const int last = sweep.first + sweep.count - 1;
        for (int k = sweep.first; k <= last + 1; ++k) {
            last_time[k] = std::max(last_time[k], p + (std::min(k, last) + lag) / 2);
        }
    }
    std::vector<std::pair<int, int>> finished;  // time, column
    for (int k = 1; k <= a_.cols(); ++k) {
        if (last_time[k] >= 0 && factors[k] != 1) finished.push_back({last_time[k], k});
    }
    std::sort(finished.begin(), finished.end());
    steps_.clear();
    auto next_finished = finished.begin();
    for (int time = earliest; time <= latest; ++time) {
        for (int p = std::max(0, time - a_.cols() / 2 - 1); p < pairs && p <= time; ++p) {
            const int k = 2 * (time - p);
            const int block[4] = {find(2 * p, k), find(2 * p + 1, k - 1), find(2 * p, k + 1), find(2 * p + 1, k)};
            if (std::min({block[0], block[1], block[2], block[3]}) >= 0) {
                Step step{Step::four, 0, k - 1, {}, {}};
                for (int slot = 0; slot < 4; ++slot) {
                    const Shear& shear = shears[block[slot]];
                    step.p[slot] = shear.p;
                    step.q[slot] = shear.q;
                    step.crossed |= shear.crossed << slot;
                }
                steps_.push_back(step);
                continue;
            }
            const int lower[4] = {k, k - 1, k + 1, k};
            for (int slot = 0; slot < 4; ++slot) {
                if (block[slot] < 0) continue;
                const Shear& shear = shears[block[slot]];
                steps_.push_back({Step::one, shear.crossed, lower[slot], {shear.p}, {shear.q}});
            }
        }
        for (; next_finished != finished.end() && next_finished->first == time; ++next_finished) {
            steps_.push_back({Step::scale, 0, next_finished->second, {factors[next_finished->second]}, {}});
        }
    }
}

void RotationWaves::apply_to(MatrixView<double> a) const {
    const int blocks = (a.rows() + rows_per_block - 1) / rows_per_block;
    const int threads = std::min(allowed_threads(), blocks);
    // Thread t takes the blocks from t * blocks / threads on.
    const auto share = [&](int thread) {
        run_widened([&] {
            for (int block = thread * blocks / threads; block < (thread + 1) * blocks / threads; ++block) {
                const int row = 1 + block * rows_per_block;
                apply_rows(a, row, std::min(rows_per_block, a.rows() - row + 1));
            }
        });
    };
    // Where a thread cannot be started, its share is done here.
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

void RotationWaves::apply_rows(MatrixView<double> a, int first_row, int rows) const {
    const auto column = [&](int k) { return &a(first_row, downward_ ? a.cols() + 1 - k : k); };
    for (const Step& step : steps_) {
        switch (step.kind) {
            case Step::four:
                shear_rows_twice_twice(step.crossed, step.p, step.q, column(step.column), column(step.column + 1),
                                       column(step.column + 2), column(step.column + 3), rows,
                                       std::make_integer_sequence<int, 16>());
                break;
            case Step::one:
                step.crossed
                    ? shear_rows<true>(step.p[0], step.q[0], column(step.column), column(step.column + 1), rows)
                    : shear_rows<false>(step.p[0], step.q[0], column(step.column), column(step.column + 1), rows);
                break;
            case Step::scale: scale_rows(step.p[0], column(step.column), rows); break;
        }
    }
}

}  // namespace kernels
}  // namespace arraxis
