#include "linalg/kernels/rotation_waves.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "arith/engine/processor.h"
#include "linalg/kernels/blas_threads.h"
#include "linalg/kernels/crossovers.h"

inline namespace arraxis {
namespace kernels {
namespace {

// How many sweeps one pass over the matrix carries, and how many rows it takes at a time: the columns that a wave of
// that many sweeps spans, times the rows, stay within the second-level cache.
constexpr int sweeps_per_pass = 32;
constexpr int rows_per_block = 256;

// Columns x and y of a block of rows become c x + s y and c y - s x.
void rotate_rows(double c, double s, double* x, double* y, int rows) {
    for (int r = 0; r < rows; ++r) {
        const double lower = x[r];
        const double upper = y[r];
        x[r] = c * lower + s * upper;
        y[r] = c * upper - s * lower;
    }
}

// Two rotations each of two sweeps, on four neighbouring columns w, x, y, z: the first sweep's on (x, y) and (y, z),
// the second's on (w, x) and (x, y), in the order in which each column meets them. Every element is loaded and stored
// once for the four.
void rotate_rows_twice_twice(const double* c, const double* s, double* w, double* x, double* y, double* z, int rows) {
    for (int r = 0; r < rows; ++r) {
        double a = w[r];
        double b = x[r];
        double d = y[r];
        double e = z[r];
        double t = c[0] * b + s[0] * d;
        d = c[0] * d - s[0] * b;
        b = t;
        t = c[1] * a + s[1] * b;
        b = c[1] * b - s[1] * a;
        a = t;
        t = c[2] * d + s[2] * e;
        e = c[2] * e - s[2] * d;
        d = t;
        t = c[3] * b + s[3] * d;
        d = c[3] * d - s[3] * b;
        b = t;
        w[r] = a;
        x[r] = b;
        y[r] = d;
        z[r] = e;
    }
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
    apply_to(a_);
    if (!b_.empty()) apply_to(b_);
    sweeps_.clear();
    c_.clear();
    s_.clear();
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

// The sweeps go in pairs, 2 p and 2 p + 1, and pair p takes at the time t the block of rotations that the first sweep
// makes on the columns k, k + 1 and k + 2 and the second on k - 1, k and k + 1, where k = 2 (t - p). Each column then
// meets its rotations in their order when the pairs of one time go in ascending order.
void RotationWaves::apply_rows(MatrixView<double> a, int first_row, int rows) const {
    const int sweeps = static_cast<int>(sweeps_.size());
    const int pairs = (sweeps + 1) / 2;
    const auto column = [&](int k) { return &a(first_row, downward_ ? a.cols() + 1 - k : k); };
    // The rotation that sweep q makes on the columns k and k + 1, if it makes one.
    const auto find = [&](int q, int k) {
        if (q >= sweeps) return -1;
        const Sweep& sweep = sweeps_[q];
        const int i = k - sweep.first;
        return i >= 0 && i < sweep.count ? sweep.start + i : -1;
    };
    int earliest = INT_MAX;
    int latest = INT_MIN;
    for (int q = 0; q < sweeps; ++q) {
        const Sweep& sweep = sweeps_[q];
        if (sweep.count == 0) continue;
        // Sweep 2 p makes its rotation on k at the time p + k / 2, and sweep 2 p + 1 on k at p + (k + 1) / 2.
        const int p = q / 2;
        const int lag = q % 2;
        earliest = std::min(earliest, p + (sweep.first + lag) / 2);
        latest = std::max(latest, p + (sweep.first + sweep.count - 1 + lag) / 2);
    }
    for (int time = earliest; time <= latest; ++time) {
        for (int p = std::max(0, time - a.cols() / 2 - 1); p < pairs && p <= time; ++p) {
            const int k = 2 * (time - p);
            const int block[4] = {find(2 * p, k), find(2 * p + 1, k - 1), find(2 * p, k + 1), find(2 * p + 1, k)};
            if (std::min({block[0], block[1], block[2], block[3]}) >= 0) {
                const double c[4] = {c_[block[0]], c_[block[1]], c_[block[2]], c_[block[3]]};
                const double s[4] = {s_[block[0]], s_[block[1]], s_[block[2]], s_[block[3]]};
                rotate_rows_twice_twice(c, s, column(k - 1), column(k), column(k + 1), column(k + 2), rows);
                continue;
            }
            const int lower[4] = {k, k - 1, k + 1, k};
            for (int slot = 0; slot < 4; ++slot) {
                if (block[slot] < 0) continue;
                rotate_rows(c_[block[slot]], s_[block[slot]], column(lower[slot]), column(lower[slot] + 1), rows);
            }
        }
    }
}

}  // namespace kernels
}  // namespace arraxis
