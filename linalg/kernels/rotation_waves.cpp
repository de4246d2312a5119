#include "linalg/kernels/rotation_waves.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "arith/blas_threads.h"
#include "arith/engine/processor.h"

inline namespace arraxis {
namespace kernels {
namespace {

// How many sweeps one pass over the matrix carries, and how many rows it takes at a time: the columns that a wave of
// that many sweeps spans, times the rows, stay within the second-level cache.
constexpr int sweeps_per_pass = 32;
constexpr int rows_per_block = 128;

// How many rotations of each of two sweeps one step of a pass makes on a block of rows.
constexpr int rotations_per_step = 4;

// A rotation whose cosine is smaller than this crosses its columns over, so that it multiplies the factors of its
// columns by no less than 2^-8 in magnitude. A column meets two rotations of each sweep, and so its stored multiple
// grows by at most 2^(16 sweeps_per_pass) = 2^512 in one pass. The rotations of most steps then need no crossing.
constexpr double least_uncrossed_cosine = 0x1p-8;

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

// Four rotations each of two sweeps, none crossed, on six neighbouring columns: the first sweep's on the columns 2 to
// 6, the second's on 1 to 5, in the order of shear_rows_twice_twice twice over.
void shear_rows_twice_four(const double* p, const double* q, double* __restrict u, double* __restrict v,
                           double* __restrict w, double* __restrict x, double* __restrict y, double* __restrict z,
                           int rows) {
    for (int r = 0; r < rows; ++r) {
        double a = u[r];
        double b = v[r];
        double d = w[r];
        double e = x[r];
        double f = y[r];
        double g = z[r];
        shear<false>(p[0], q[0], b, d);
        shear<false>(p[1], q[1], a, b);
        shear<false>(p[2], q[2], d, e);
        shear<false>(p[3], q[3], b, d);
        shear<false>(p[4], q[4], e, f);
        shear<false>(p[5], q[5], d, e);
        shear<false>(p[6], q[6], f, g);
        shear<false>(p[7], q[7], e, f);
        u[r] = a;
        v[r] = b;
        w[r] = d;
        x[r] = e;
        y[r] = f;
        z[r] = g;
    }
}

void scale_rows(double factor, double* x, int rows) {
    for (int r = 0; r < rows; ++r) x[r] *= factor;
}

}  // namespace

RotationWaves::RotationWaves(MatrixView<double> a, MatrixView<double> b, LeadingZeros zeros,
                             const Crossovers& crossovers)
    : a_(a), b_(b), defers_(a.rows() >= crossovers.rotation_waves) {
    if (!defers_ || zeros == LeadingZeros::kept) return;
    tops_.assign(a.cols() + 1, a.rows() + 1);
    for (const MatrixView<double> half : {a, b}) {
        for (int col = 1; col <= half.cols(); ++col) {
            int& top = tops_[col];
            for (int row = 1; row < top; ++row) {
                if (half(row, col) != 0) top = row;
            }
        }
    }
}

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

// The rotations in the order of the record, each in the scaled form that the factors of its columns at that point
// give: columns X = f x and Y = g y become c X + s Y = (c f) (x + t (g / f) y) and c Y - s X = (c g) (y - t (f / g) x)
// with t = s / c, or, crossed over, (s g) (y + u (f / g) x) and (-s f) (x - u (g / f) y) with u = c / s.
void RotationWaves::scale_rotations() {
    factors_.assign(a_.cols() + 2, 1);
    shears_.resize(c_.size());
    for (const Sweep& sweep : sweeps_) {
        for (int i = 0; i < sweep.count; ++i) {
            const double c = c_[sweep.start + i];
            const double s = s_[sweep.start + i];
            double& f = factors_[sweep.first + i];
            double& g = factors_[sweep.first + i + 1];
            const double ratio = g / f;
            if (std::abs(c) >= least_uncrossed_cosine) {
                const double t = s / c;
                shears_[sweep.start + i] = {t * ratio, -t / ratio, false};
                f *= c;
                g *= c;
            } else {
                const double u = c / s;
                shears_[sweep.start + i] = {u / ratio, -u * ratio, true};
                const double crossed_f = s * g;
                g = -s * f;
                f = crossed_f;
            }
        }
    }
}

// The sweeps go in pairs, 2 p and 2 p + 1, and pair p takes at the time t the block of rotations that the first sweep
// makes on the columns k to k + width and the second on k - 1 to k + width - 1, where k = width (t - p). Each column
// then meets its rotations in their order when the pairs of one time go in ascending order. After the last time at
// which a rotation meets a column, the column is scaled back.
void RotationWaves::plan_passes() {
    constexpr int width = rotations_per_step;
    scale_rotations();
    const int sweeps = static_cast<int>(sweeps_.size());
    const int pairs = (sweeps + 1) / 2;
    // The rotation that sweep q makes on the columns k and k + 1, if it makes one.
    const auto find = [&](int q, int k) {
        if (q >= sweeps) return -1;
        const Sweep& sweep = sweeps_[q];
        const int i = k - sweep.first;
        return i >= 0 && i < sweep.count ? sweep.start + i : -1;
    };
    // Sweep 2 p makes its rotation on k at the time p + k / width, and sweep 2 p + 1 at p + (k + 1) / width.
    std::vector<int> last_time(a_.cols() + 2, -1);
    std::vector<std::pair<int, int>> active(pairs, {INT_MAX, INT_MIN});  // the first and last time of each pair
    for (int q = 0; q < sweeps; ++q) {
        const Sweep& sweep = sweeps_[q];
        if (sweep.count == 0) continue;
        const int p = q / 2;
        const int lag = q % 2;
        const int last = sweep.first + sweep.count - 1;
        active[p].first = std::min(active[p].first, p + (sweep.first + lag) / width);
        active[p].second = std::max(active[p].second, p + (last + lag) / width);
        for (int k = sweep.first; k <= last + 1; ++k) {
            last_time[k] = std::max(last_time[k], p + (std::min(k, last) + lag) / width);
        }
    }
    int earliest = INT_MAX;
    int latest = INT_MIN;
    for (const auto& [first_time, last_time_of_pair] : active) {
        earliest = std::min(earliest, first_time);
        latest = std::max(latest, last_time_of_pair);
    }
    std::vector<std::pair<int, int>> finished;  // time, column
    for (int k = 1; k <= a_.cols(); ++k) {
        if (last_time[k] >= 0 && factors_[k] != 1) finished.push_back({last_time[k], k});
    }
    std::sort(finished.begin(), finished.end());

    steps_.clear();
    steps_.reserve(c_.size() + finished.size());
    coefficients_.resize(2 * c_.size() + finished.size());
    double* coefficient = coefficients_.data();
    // The tops of the columns counted as the record counts them, while the plan goes on.
    std::vector<int> tops;
    if (!tops_.empty()) {
        tops.assign(a_.cols() + 2, 1);
        for (int k = 1; k <= a_.cols(); ++k) tops[k] = tops_[downward_ ? a_.cols() + 1 - k : k];
    }
    // The rotations of a step in their order, the first sweep's on k, k + 1, ... and the second's on k - 1, k, ...
    // alternately, and the lower column of each.
    int rotations[2 * width];
    int lower[2 * width];
    // The first row that may be nonzero in the columns of these rotations, each of which makes it that of both of
    // its columns.
    const auto top_of = [&](int first_slot, int slots) {
        if (tops.empty()) return 1;
        int top = INT_MAX;
        for (int slot = first_slot; slot < first_slot + slots; ++slot) {
            int& x = tops[lower[slot]];
            int& y = tops[lower[slot] + 1];
            top = std::min({top, x, y});
            x = y = std::min(x, y);
        }
        return top;
    };
    const auto add = [&](Step::Kind kind, int crossed, int column, int first_slot, int slots) {
        steps_.push_back({kind, crossed, column, top_of(first_slot, slots)});
        for (int slot = 0; slot < slots; ++slot) {
            const Shear& shear = shears_[rotations[first_slot + slot]];
            coefficient[slot] = shear.p;
            coefficient[slots + slot] = shear.q;
        }
        coefficient += 2 * slots;
    };
    // The crossings of the rotations in these slots, or -1 if one of them is not made.
    const auto crossings = [&](int first_slot, int slots) {
        int crossed = 0;
        for (int slot = 0; slot < slots; ++slot) {
            const int rotation = rotations[first_slot + slot];
            if (rotation < 0) return -1;
            crossed |= shears_[rotation].crossed << slot;
        }
        return crossed;
    };
    auto next_finished = finished.begin();
    for (int time = earliest; time <= latest; ++time) {
        for (int p = std::max(0, time - a_.cols() / width - 1); p < pairs && p <= time; ++p) {
            if (time < active[p].first || time > active[p].second) continue;
            const int k = width * (time - p);
            for (int j = 0; j < width; ++j) {
                rotations[2 * j] = find(2 * p, k + j);
                lower[2 * j] = k + j;
                rotations[2 * j + 1] = find(2 * p + 1, k + j - 1);
                lower[2 * j + 1] = k + j - 1;
            }
            if (crossings(0, 2 * width) == 0) {
                add(Step::eight, 0, k - 1, 0, 2 * width);
                continue;
            }
            for (int first_slot = 0; first_slot < 2 * width; first_slot += 4) {
                const int crossed = crossings(first_slot, 4);
                if (crossed >= 0) {
                    add(Step::four, crossed, lower[first_slot + 1], first_slot, 4);
                    continue;
                }
                for (int slot = first_slot; slot < first_slot + 4; ++slot) {
                    if (rotations[slot] >= 0) add(Step::one, shears_[rotations[slot]].crossed, lower[slot], slot, 1);
                }
            }
        }
        for (; next_finished != finished.end() && next_finished->first == time; ++next_finished) {
            const int k = next_finished->second;
            steps_.push_back({Step::scale, 0, k, tops.empty() ? 1 : tops[k]});
            *coefficient++ = factors_[k];
        }
    }
    for (int k = 1; k < static_cast<int>(tops.size()) - 1; ++k) tops_[downward_ ? a_.cols() + 1 - k : k] = tops[k];
}

// The blocks of rows are independent, so that they can go to as many threads as the BLAS may use, with the same
// results.
void RotationWaves::apply_to(MatrixView<double> a) const {
    const int blocks = (a.rows() + rows_per_block - 1) / rows_per_block;
    share_blocks(threads_for(blocks), blocks, [&](int, int first, int end) {
        run_widened([&] {
            for (int block = first; block < end; ++block) {
                const int row = 1 + block * rows_per_block;
                apply_rows(a, row, std::min(rows_per_block, a.rows() - row + 1));
            }
        });
    });
}

void RotationWaves::apply_rows(MatrixView<double> a, int first_row, int rows) const {
    const double* coefficients = coefficients_.data();
    for (const Step& step : steps_) {
        const int skipped = std::clamp(step.top - first_row, 0, rows);
        const int rest = rows - skipped;
        const auto column = [&](int k) { return &a(first_row + skipped, downward_ ? a.cols() + 1 - k : k); };
        const int k = step.column;
        switch (step.kind) {
            case Step::eight:
                if (rest > 0) {
                    shear_rows_twice_four(coefficients, coefficients + 8, column(k), column(k + 1), column(k + 2),
                                          column(k + 3), column(k + 4), column(k + 5), rest);
                }
                coefficients += 16;
                break;
            case Step::four:
                if (rest > 0) {
                    shear_rows_twice_twice(step.crossed, coefficients, coefficients + 4, column(k), column(k + 1),
                                           column(k + 2), column(k + 3), rest, std::make_integer_sequence<int, 16>());
                }
                coefficients += 8;
                break;
            case Step::one:
                if (rest > 0) {
                    step.crossed ? shear_rows<true>(coefficients[0], coefficients[1], column(k), column(k + 1), rest)
                                 : shear_rows<false>(coefficients[0], coefficients[1], column(k), column(k + 1), rest);
                }
                coefficients += 2;
                break;
            case Step::scale:
                if (rest > 0) scale_rows(coefficients[0], column(k), rest);
                coefficients += 1;
                break;
        }
    }
}

}  // namespace kernels
}  // namespace arraxis
