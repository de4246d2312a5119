#include "linalg/kernels/real_schur_iteration.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "arith/blas_threads.h"
#include "linalg/kernels/eigenvector_substitution.h"
#include "linalg/kernels/iteration.h"
#include "linalg/kernels/rotation.h"
#include "linalg/kernels/small_reflection.h"
#include "linalg/kernels/transpose.h"

inline namespace arraxis {
namespace kernels {
namespace {

// A 2-by-2 matrix, whose two eigenvalues are the shifts of a sweep.
struct Shifts {
    double top;
    double bottom;
    double above;
    double below;
};

// The non-zero elements of the first column of the product of the two shifted matrices, up to a factor.
struct Bulge {
    double first;
    double second;
    double third;
};

// The quasi-triangular matrix t - lambda I.
template <class T>
struct ShiftedMatrix {
    MatrixView<double> t;
    T lambda;

    T operator()(int row, int col) const { return row == col ? t(row, col) - lambda : T(t(row, col)); }
    bool in_block(int row) const { return t(row, row - 1) != 0; }
};

// The rows and columns of the window in which the sweeps chase their bulges, the columns of the blocks of rows right
// of it that are transposed together, the sweeps whose reflections z and the rows right of the active block may wait
// for, and the rows of z and columns of those rows that then take them together; all measured.
constexpr int window_size = 32;
constexpr int block_width = 32;
constexpr int delayed_sweeps = 16;
constexpr int delayed_block = 32;

int blocks_of(int count, int size) { return (count + size - 1) / size; }

class RealIteration {
public:
    // With an empty z only the eigenvalues are sought, and the work is confined to the active block of h.
    // The windows have at least 4 rows and columns.
    RealIteration(MatrixView<double> h, int low, int high, VectorView<Complex> roots, MatrixView<double> z,
                  int window = window_size, int delays = delayed_sweeps,
                  const Crossovers& crossovers = measured_crossovers)
        : sweep_threads_(crossovers.sweep_threads),
          h_(h),
          n_(h.cols()),
          low_(low),
          high_(high),
          roots_(roots),
          z_(z),
          window_size_(window),
          delayed_sweeps_(wants_vectors() ? delays : 0) {
        reserve_buffers(static_cast<std::size_t>(window) * block_width, 1);
        clear_below_diagonal(h_, 1);
        for (int col = 1; col <= n_; ++col) norm_ += magnitude_sum(h_.column(col));
    }

    // Returns 0, or the index of the eigenvalue at which the sweeps ran out.
    int run() {
        for (int k = 1; k <= n_; ++k) roots_(k) = h_(k, k);
        int sweeps_left = sweeps_per_row * n_;
        for (int last = high_; last >= low_;) {
            int first = start_of_block(last);
            for (int sweeps = 0; first < last - 1; ++sweeps) {
                if (sweeps_left-- == 0) {
                    catch_up(last);
                    return last;
                }
                sweep(first, last, needs_exceptional_shift(sweeps) ? exceptional_shifts(last) : corner(last));
                first = start_of_block(last);
            }
            catch_up(last);
            accept_block(first, last);
            last = first - 1;
        }
        if (wants_vectors() && norm_ != 0) find_vectors();
        return 0;
    }

private:
    bool wants_vectors() const { return !z_.empty(); }
    bool delays() const { return delayed_sweeps_ > 0; }

    int start_of_block(int last) const {
        int first = last;
        for (; first > low_; --first) {
            if (splits_at(h_(first, first - 1), neighbourhood(first)) && keeps_eigenvalues(first)) break;
        }
        return first;
    }

    // The size beside which the subdiagonal element of row k is weighed: its diagonal neighbours, or where both are
    // zero, as in a companion matrix, the subdiagonal elements next to it. (The norm of the whole matrix would let a
    // companion matrix split where its small roots live.)
    double neighbourhood(int k) const {
        double size = std::abs(h_(k - 1, k - 1)) + std::abs(h_(k, k));
        if (size == 0) {
            if (k - 2 >= low_) size += std::abs(h_(k - 1, k - 2));
            if (k + 1 <= high_) size += std::abs(h_(k + 1, k));
        }
        return size;
    }

    bool keeps_eigenvalues(int k) const {
        return kernels::keeps_eigenvalues(std::abs(h_(k, k - 1)), std::abs(h_(k - 1, k)), std::abs(h_(k, k) + origin_),
                                          std::abs(h_(k - 1, k - 1) - h_(k, k)));
    }

    Shifts corner(int last) const {
        return {h_(last - 1, last - 1), h_(last, last), h_(last - 1, last), h_(last, last - 1)};
    }

    // Moves the origin to the last diagonal element, and makes up shifts of the size of the subdiagonal there.
    Shifts exceptional_shifts(int last) {
        const double step = h_(last, last);
        origin_ += step;
        for (int k = low_; k <= last; ++k) h_(k, k) -= step;
        const double size = std::abs(h_(last, last - 1)) + std::abs(h_(last - 1, last - 2));
        return {0.75 * size, 0.75 * size, -0.4375 * size, size};
    }

    Bulge bulge_at(int k, Shifts shifts) const {
        const double to_bottom = shifts.bottom - h_(k, k);
        const double to_top = shifts.top - h_(k, k);
        const double unit = binary_unit(std::abs(to_bottom) + std::abs(shifts.below));
        const double determinant = to_bottom / unit * to_top - shifts.below / unit * shifts.above;
        const Bulge b{determinant / (h_(k + 1, k) / unit) + h_(k, k + 1),
                      h_(k + 1, k + 1) - h_(k, k) - to_bottom - to_top, h_(k + 2, k + 1)};
        const double size = std::abs(b.first) + std::abs(b.second) + std::abs(b.third);
        return {b.first / size, b.second / size, b.third / size};
    }

    // Whether a sweep that starts at row k would disturb column k - 1 by no more than rounding does.
    bool can_start_at(int k, Bulge b) const {
        const double diagonal = std::abs(h_(k - 1, k - 1)) + std::abs(h_(k, k)) + std::abs(h_(k + 1, k + 1));
        return is_negligible(h_(k, k - 1) * (std::abs(b.second) + std::abs(b.third)), std::abs(b.first) * diagonal);
    }

    void sweep(int first, int last, Shifts shifts) {
        int start = last - 2;
        Bulge bulge = bulge_at(start, shifts);
        while (start > first && !can_start_at(start, bulge)) bulge = bulge_at(--start, shifts);
        if (start > first) h_(start, start - 1) = -h_(start, start - 1);
        if (delays()) {
            if (static_cast<int>(delayed_.size()) == delayed_sweeps_) catch_up(last);
            delayed_.push_back({start, static_cast<int>(delayed_reflections_.size()), 0, false});
        }
        Window window(*this, start, last, first);
        window.reflect_at(start, SmallReflection(bulge.first, bulge.second, bulge.third));

        for (int k = start + 1; k < last; ++k) {
            const VectorView<double> column = h_.column(k - 1).range(k, std::min(k + 2, last));
            const SmallReflection p(column(1), column(2), column.size() == 3 ? column(3) : 0);
            fill(0, column);
            column(1) = p.image();
            window.reflect_at(k, p);
        }
        window.finish();
    }

    // The rows and columns of h in which the bulge is chased (after the delayed update of Braman, Byers and Mathias,
    // "The multishift QR algorithm. Part I", SIAM J. Matrix Anal. Appl. 23, 2002). Each reflection reaches the
    // elements inside at once, and those outside (the rows to the right, the columns above, and z) only when the
    // window moves on, or later still (see catch_up): all its reflections together, as a run that loads and stores
    // each element once, and as reflections of columns, which take several elements in one instruction. Every element
    // sees the same reflections in the same order as when each reaches the whole matrix at once, so the results are the
    // same to the last bit. (Gathering the reflections into one orthogonal matrix and multiplying by it, as Braman,
    // Byers and Mathias do for many bulges at once, costs several times more for a single bulge.)
    class Window {
    public:
        // In the active block first_active to last.
        Window(RealIteration& iteration, int start, int last, int first_active)
            : it_(iteration), last_(last), first_active_(first_active) {
            open(start);
        }

        // The reflections come at consecutive k.
        void reflect_at(int k, const SmallReflection& p) {
            const int order = std::min(3, last_ - k + 1);
            if (std::min(k + 3, last_) > last_inside_) {
                finish();
                open(k);
            }
            const MatrixView<double> h = it_.h_;
            p.apply_to_rows(h.block(1, it_.n_, k, last_inside_), k, order);
            p.apply_to_columns(h.block(first_inside_, std::min(k + 3, last_), 1, it_.n_), k, order);
            if (pending_.empty()) first_pending_ = k - first_inside_ + 1;
            pending_.push_back(p);
            ends_in_pair_ = order == 2;
            if (it_.delays()) {
                it_.delayed_reflections_.push_back(p);
                ++it_.delayed_.back().count;
                it_.delayed_.back().ends_in_pair = ends_in_pair_;
            }
        }

        // Brings the elements outside up to date.
        void finish() {
            const MatrixView<double> h = it_.h_;
            const bool all_at_once = it_.wants_vectors() && !it_.delays();
            const MatrixView<double> right =
                h.block(first_inside_, last_inside_, last_inside_ + 1, all_at_once ? it_.n_ : last_);
            const MatrixView<double> above =
                h.block(it_.wants_vectors() ? 1 : first_active_, first_inside_ - 1, first_inside_, last_inside_);
            const MatrixView<double> z =
                all_at_once ? it_.z_.block(it_.low_, it_.high_, first_inside_, last_inside_) : MatrixView<double>();
            for (int col = 1; col <= right.cols(); col += block_width) reflect_rows(right, col);
            reflect_columns(above);
            reflect_columns(z);
            pending_.clear();
        }

    private:
        void open(int first) {
            first_inside_ = first;
            last_inside_ = std::min(first + it_.window_size_ - 1, last_);
        }

        // The block of columns of a from `col` on, transposed, so that the reflections of its rows become reflections
        // of columns.
        void reflect_rows(MatrixView<double> a, int col) const {
            const MatrixView<double> buffer = it_.buffer(0, block_width, a.rows());
            const int last = std::min(col + block_width - 1, a.cols());
            const MatrixView<double> transposed = buffer.block(1, last - col + 1, 1, a.rows());
            transpose(a.block(1, a.rows(), col, last), transposed);
            reflect_columns(transposed);
            transpose(transposed, a.block(1, a.rows(), col, last));
        }

        void reflect_columns(MatrixView<double> a) const {
            SmallReflection::apply_run_to_columns(pending_.data(), static_cast<int>(pending_.size()), ends_in_pair_, a,
                                                  first_pending_);
        }

        RealIteration& it_;
        int last_;
        int first_active_;
        int first_inside_ = 0;
        int last_inside_ = 0;
        std::vector<SmallReflection> pending_;  // on the columns first_pending_ and on of the window, counted from 1
        int first_pending_ = 1;
        bool ends_in_pair_ = false;
    };

    // No sweep reads z, or the rows of its active block right of `last`, which only reflections of rows reach. So their
    // reflections wait for several sweeps, and then go to a block of rows of z, or a block of those columns of h,
    // transposed, while it stays in the cache. Every element still meets its reflections in their order. The blocks are
    // independent, and those of large matrices go to as many threads as the BLAS may use, with the same results.
    void catch_up(int last) {
        if (delayed_.empty()) return;
        const auto apply_all = [&](MatrixView<double> a, int offset) {
            for (const DelayedSweep& d : delayed_) {
                SmallReflection::apply_run_to_columns(&delayed_reflections_[d.start], d.count, d.ends_in_pair, a,
                                                      d.first - offset);
            }
        };
        int top = last;
        for (const DelayedSweep& d : delayed_) top = std::min(top, d.first);
        const MatrixView<double> z = z_.block(low_, high_, 1, n_), right = h_.block(top, last, last + 1, n_);
        const int z_blocks = blocks_of(z.rows(), delayed_block);
        const int blocks = z_blocks + blocks_of(right.cols(), delayed_block);
        const auto catch_up_block = [&](int thread, int block) {
            if (block < z_blocks) {
                const int row = 1 + block * delayed_block;
                return apply_all(z.block(row, std::min(row + delayed_block - 1, z.rows()), 1, n_), 0);
            }
            const int col = 1 + (block - z_blocks) * delayed_block;
            const MatrixView<double> rows =
                right.block(1, right.rows(), col, std::min(col + delayed_block - 1, right.cols()));
            const MatrixView<double> transposed =
                buffer(thread, delayed_block, right.rows()).block(1, rows.cols(), 1, rows.rows());
            transpose(rows, transposed);
            apply_all(transposed, top - 1);
            transpose(transposed, rows);
        };
        const int threads = n_ >= sweep_threads_ ? threads_for(blocks) : 1;
        reserve_buffers(static_cast<std::size_t>(delayed_block) * right.rows(), threads);
        if (threads == 1) {
            for (int block = 0; block < blocks; ++block) catch_up_block(0, block);
        } else {
            share_blocks(threads, blocks, [&](int thread, int first, int end) {
                for (int block = first; block < end; ++block) catch_up_block(thread, block);
            });
        }
        delayed_.clear();
        delayed_reflections_.clear();
    }

    // Each thread transposes into its own part of buffers_.
    void reserve_buffers(std::size_t room, int threads) {
        room_ = std::max(room_, room);
        if (buffers_.size() < room_ * threads) buffers_.resize(room_ * threads);
    }

    MatrixView<double> buffer(int thread, int rows, int cols) const {
        return matrix_view(buffers_.data() + thread * room_, rows, cols, rows);
    }

    // Takes the eigenvalues of a block of order 1 or 2 that has split off, and gives it back the first origin.
    void accept_block(int first, int last) {
        const Shifts block = first < last ? corner(last) : Shifts{};
        if (first > low_) h_(first, first - 1) = 0;
        for (int k = first; k <= last; ++k) h_(k, k) += origin_;
        if (first == last) {
            roots_(last) = h_(last, last);
        } else {
            solve_pair(block, last);
        }
    }

    void solve_pair(Shifts block, int last) {
        const double half_gap = (block.top - block.bottom) / 2;
        const double unit =
            binary_unit(std::abs(half_gap) + std::sqrt(std::abs(block.above)) * std::sqrt(std::abs(block.below)));
        const double product = block.above == 0 ? 0 : block.below / unit * block.above;
        const double discriminant = half_gap / unit * (half_gap / unit) + product / unit;
        const double radius = std::sqrt(std::abs(discriminant)) * unit;
        const double base = h_(last, last);
        if (discriminant < 0) {
            roots_(last - 1) = Complex(base + half_gap, radius);
            roots_(last) = Complex(base + half_gap, -radius);
            return;
        }
        const double offset = half_gap + phase(half_gap) * radius;
        roots_(last - 1) = base + offset;
        roots_(last) = offset == 0 ? base : base - product / (offset / unit);
        if (wants_vectors()) triangularise_pair(last, phase(Complex(offset, block.below)));
    }

    // `direction` is that of the first eigenvector of the block.
    void triangularise_pair(int last, Complex direction) {
        const Rotation g{direction.re, direction.im};
        rotate(g, h_.row(last - 1).from(last - 1), h_.row(last).from(last - 1));
        rotate(g, h_.column(last - 1).first(last), h_.column(last));
        rotate(g, z_.column(last - 1), z_.column(last));
        h_(last, last - 1) = 0;
    }

    // Overwrites the upper triangle of h with its own eigenvectors, and multiplies z by them. The back-substitution
    // is Peters and Wilkinson's, but it runs down the columns of the triangle: each element found adds its column's
    // share to the sums of the rows above at once, where they would each read their row.
    void find_vectors() {
        const double negligible = negligible_beside(norm_);
        std::vector<double> sums(2 * static_cast<std::size_t>(n_));
        for (int col = n_; col >= 1; --col) {
            if (col > 1 && h_(col, col - 1) != 0) {
                const VectorView<Complex> x = vector_view(h_.column(col - 1).data(), h_.column(col).data(), col);
                const VectorView<Complex> partial = vector_view(sums.data(), sums.data() + n_, col - 2);
                const ShiftedMatrix<Complex> m{h_, roots_(col - 1)};
                start_pair(m, col, x);
                fill(0, partial);
                add_column(col - 1, x(col - 1), partial);
                add_column(col, x(col), partial);
                substitute_by_columns(m, col - 1, negligible, x, partial);
                --col;
            } else {
                const VectorView<double> x = h_.column(col).first(col), partial = vector_view(sums.data(), col - 1);
                copy(x.first(col - 1), partial);
                x(col) = 1;
                substitute_by_columns(ShiftedMatrix<double>{h_, roots_(col).re}, col, negligible, x, partial);
            }
        }
        multiply_by_triangle(z_, h_);
    }

    // The last two elements of the vector of the first eigenvalue of the 2-by-2 block that ends at `last`. It ends in
    // i, so that both parts fit into the triangle.
    static void start_pair(const ShiftedMatrix<Complex>& m, int last, VectorView<Complex> x) {
        const int first = last - 1;
        const auto size = [&](int row) { return magnitude(m(row, first)) + magnitude(m(row, last)); };
        const int row = size(last) > size(first) ? last : first;
        x(first) = Complex(0, -1) * m(row, last) / m(row, first);
        x(last) = Complex(0, 1);
    }

    // sums += x t(:, col), over the rows of sums.
    void add_column(int col, double x, VectorView<double> sums) const {
        const double* t = h_.column(col).data();
        double* s = sums.data();
        for (int row = 0; row < sums.size(); ++row) s[row] += x * t[row];
    }
    void add_column(int col, Complex x, VectorView<Complex> sums) const {
        add_column(col, x.re, real_parts(sums));
        add_column(col, x.im, imaginary_parts(sums));
    }

    // Completes the solution of m x = 0 whose elements from `solved` on are given, where the sums of the rows above
    // over those elements are given too. A zero divisor gives way to `negligible`; x is scaled down whenever it grows
    // large.
    template <class T>
    void substitute_by_columns(const ShiftedMatrix<T>& m, int solved, double negligible, VectorView<T> x,
                               VectorView<T> sums) const {
        while (solved > 1) {
            int row = solved - 1;
            if (row > 1 && m.in_block(row)) {
                --row;
                solve_block(m, row, T(sums(row)), T(sums(row + 1)), negligible, x);
            } else {
                const T divisor = m(row, row);
                x(row) = -T(sums(row)) / (vanishes(divisor, negligible) ? T(negligible) : divisor);
            }
            const double size = std::max(magnitude(T(x(row))), magnitude(T(x(solved - 1))));
            if (size > 1 && is_negligible(1 / size, size)) {
                scale(1 / size, x.from(row));
                scale(1 / size, sums.first(row - 1));
            }
            for (int k = row; k < solved; ++k) add_column(k, T(x(k)), sums.first(row - 1));
            solved = row;
        }
    }

    int sweep_threads_;  // the order from which the delayed reflections go to several threads
    MatrixView<double> h_;
    int n_;
    int low_;
    int high_;
    VectorView<Complex> roots_;
    MatrixView<double> z_;
    double norm_ = 0;
    double origin_ = 0;  // what the exceptional shifts have taken from the diagonal
    int window_size_;
    int delayed_sweeps_;
    std::vector<double> buffers_;  // blocks of the rows right of a window, or of the active block, transposed
    std::size_t room_ = 0;

    // A sweep whose reflections z and the rows right of the active block have still to meet: `count` of
    // delayed_reflections_ from `start` on, on the rows and columns `first` and on.
    struct DelayedSweep {
        int first;
        int start;
        int count;
        bool ends_in_pair;
    };
    std::vector<DelayedSweep> delayed_;
    std::vector<SmallReflection> delayed_reflections_;
};

}  // namespace

int hqr(const int* nm, const int* n, const int* low, const int* igh, double* h, double* wr, double* wi, int* ierr) {
    *ierr = RealIteration(matrix_view(h, *n, *n, *nm), *low, *igh, vector_view(wr, wi, *n), {}).run();
    return 0;
}

void real_schur_iteration(MatrixView<double> h, int low, int high, VectorView<Complex> roots, MatrixView<double> z,
                          int window, int delayed_sweeps, int& status, const Crossovers& crossovers) {
    status = RealIteration(h, low, high, roots, z, window, delayed_sweeps, crossovers).run();
}

int hqr2(const int* nm, const int* n, const int* low, const int* igh, double* h, double* wr, double* wi, double* z,
         int* ierr) {
    RealIteration iteration(matrix_view(h, *n, *n, *nm), *low, *igh, vector_view(wr, wi, *n),
                            matrix_view(z, *n, *n, *nm));
    *ierr = iteration.run();
    return 0;
}

}  // namespace kernels
}  // namespace arraxis
