#include "linalg/kernels/complex_schur_iteration.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "linalg/kernels/eigenvector_substitution.h"
#include "linalg/kernels/hessenberg.h"
#include "linalg/kernels/iteration.h"
#include "linalg/kernels/rotation.h"
#include "linalg/kernels/transpose.h"

inline namespace arraxis {
namespace kernels {
namespace {

// The triangular matrix lambda I - t.
struct ShiftedTriangle {
    MatrixView<Complex> t;
    Complex lambda;

    Complex operator()(int row, int col) const { return row == col ? lambda - t(row, col) : -t(row, col); }
    bool in_block(int) const { return false; }
    Complex sum(int row, int first, VectorView<Complex> x) const {
        return -unconjugated_product(t.row(row).range(first, x.size()), x.from(first));
    }
};

// How much of h the transformations reach.
enum class Reach { active_block, whole_matrix };

// The columns of the window in which the rotations of a sweep reach the rows at once, and the columns of the blocks
// to the right that take them together; both measured.
constexpr int row_window_size = 32;
constexpr int row_block_width = 128;

// The subdiagonal is kept real throughout.
class ComplexIteration {
public:
    // z is multiplied by the transformations, unless it is empty.
    // The windows have at least 1 column.
    ComplexIteration(MatrixView<Complex> h, int low, int high, Reach reach, MatrixView<Complex> z,
                     int window = row_window_size)
        : h_(h),
          low_(low),
          high_(high),
          reach_(reach),
          z_(z),
          rotations_(high + 1),
          window_size_(window),
          buffer_re_(static_cast<std::size_t>(row_block_width) * (window + 1)),
          buffer_im_(buffer_re_.size()) {}

    // Returns 0, or the index of the eigenvalue at which the sweeps ran out.
    int run(VectorView<Complex> roots) {
        make_subdiagonal_real();
        int sweeps_left = sweeps_per_row * h_.cols();
        for (int last = high_; last >= low_; --last) {
            int first = start_of_block(last);
            for (int sweeps = 0; first < last; ++sweeps) {
                if (sweeps_left-- == 0) return last;
                move_origin(needs_exceptional_shift(sweeps) ? exceptional_shift(last) : nearer_eigenvalue(last), last);
                sweep(first, last);
                first = start_of_block(last);
            }
            h_(last, last) += origin_;
        }
        copy(h_.diagonal(), roots);
        return 0;
    }

private:
    double subdiagonal(int row) const { return row > low_ ? h_(row, row - 1).re : 0; }

    void make_subdiagonal_real() {
        for (int k = low_ + 1; k <= high_; ++k) {
            if (h_(k, k - 1).im == 0) continue;
            const Complex turn = phase(h_(k, k - 1));
            h_(k, k - 1) = modulus(h_(k, k - 1));
            scale(conjugate(turn), h_.row(k).from(k));
            scale(turn, h_.column(k).first(std::min(k + 1, high_)));
            scale(turn, z_.column(k));
        }
    }

    int start_of_block(int last) const {
        int first = last;
        while (first > low_ &&
               !(splits_at(subdiagonal(first), magnitude(h_(first - 1, first - 1)) + magnitude(h_(first, first))) &&
                 keeps_eigenvalues(first))) {
            --first;
        }
        return first;
    }

    bool keeps_eigenvalues(int k) const {
        return kernels::keeps_eigenvalues(std::abs(subdiagonal(k)), magnitude(h_(k - 1, k)),
                                          magnitude(h_(k, k) + origin_), magnitude(h_(k - 1, k - 1) - h_(k, k)));
    }

    Complex exceptional_shift(int last) const { return std::abs(subdiagonal(last)) + std::abs(subdiagonal(last - 1)); }

    // The eigenvalue of the trailing 2-by-2 block that is nearer to its last element.
    Complex nearer_eigenvalue(int last) const {
        const Complex corner = h_(last, last);
        const Complex above = h_(last - 1, last);
        if (above == 0) return corner;

        const double below = subdiagonal(last);
        const Complex gap = h_(last - 1, last - 1) - corner;
        const double unit = binary_unit(magnitude(gap) + std::sqrt(magnitude(above)) * std::sqrt(std::abs(below)));
        const Complex product = below / unit * above / unit;
        if (product == 0) return corner;

        const Complex half_gap = gap / (2 * unit);
        Complex radius = square_root(half_gap * half_gap + product);
        if (real_part(half_gap * conjugate(radius)) < 0) radius = -radius;
        return corner - product / (half_gap + radius) * unit;
    }

    void move_origin(Complex step, int last) {
        for (int k = low_; k <= last; ++k) h_(k, k) -= step;
        origin_ += step;
    }

    // Factors the block as Q R and replaces it by R Q.
    void sweep(int first, int last) {
        const int top = reach_ == Reach::whole_matrix ? 1 : first;
        const int right = reach_ == Reach::whole_matrix ? h_.cols() : last;
        RowWindow window(*this, right);
        for (int k = first + 1; k <= last; ++k) {
            window.reach(k);
            Complex diagonal = h_(k - 1, k - 1);
            rotations_[k] = make_complex_rotation(diagonal, subdiagonal(k));
            h_(k - 1, k - 1) = diagonal;
            h_(k, k - 1) = 0;
            window.rotate_rows(k);
        }
        window.finish();

        // R Q has a real subdiagonal when the whole diagonal of R is real.
        const bool turns = h_(last, last).im != 0;
        const Complex turn = phase(h_(last, last));
        if (turns) {
            h_(last, last) = modulus(h_(last, last));
            scale(conjugate(turn), h_.row(last).range(last + 1, right));
        }
        for (int k = first + 1; k <= last; ++k) {
            const ComplexRotation g = for_columns(rotations_[k]);
            rotate(g, h_.column(k - 1).range(top, k), h_.column(k).from(top));
            rotate(g, z_.column(k - 1), z_.column(k));
        }
        if (turns) {
            scale(turn, h_.column(last).range(top, last));
            scale(turn, z_.column(last));
        }
    }

    // The columns in which the rotations of rows reach the matrix at once; those to the right take them when the
    // window moves on, all together, in blocks that are transposed so that the rotations of their rows become
    // rotations of contiguous columns. Every element sees the same rotations in the same order as when each reaches
    // the whole row at once, so the results are the same to the last bit.
    class RowWindow {
    public:
        RowWindow(ComplexIteration& iteration, int right) : it_(iteration), right_(right) {}

        // Brings column k up to date, which the rotation of rows k - 1 and k is taken from.
        void reach(int k) {
            if (k <= last_col_) return;
            finish();
            first_ = k;
            last_col_ = std::min(k + it_.window_size_ - 1, right_);
        }

        void rotate_rows(int k) {
            const MatrixView<Complex> h = it_.h_;
            rotate(it_.rotations_[k], h.row(k - 1).range(k, last_col_), h.row(k).range(k, last_col_));
            last_rotation_ = k;
        }

        void finish() {
            if (last_rotation_ < first_) return;
            const MatrixView<Complex> outside = it_.h_.block(first_ - 1, last_rotation_, last_col_ + 1, right_);
            const int rows = outside.rows();
            for (int col = 1; col <= outside.cols(); col += row_block_width) {
                const int last = std::min(col + row_block_width - 1, outside.cols());
                const MatrixView<Complex> block = outside.block(1, rows, col, last);
                const MatrixView<Complex> transposed =
                    matrix_view(it_.buffer_re_.data(), it_.buffer_im_.data(), block.cols(), rows, row_block_width);
                transpose(real_parts(block), real_parts(transposed));
                transpose(imaginary_parts(block), imaginary_parts(transposed));
                for (int k = first_; k <= last_rotation_; ++k) {
                    rotate(it_.rotations_[k], transposed.column(k - first_ + 1), transposed.column(k - first_ + 2));
                }
                transpose(real_parts(transposed), real_parts(block));
                transpose(imaginary_parts(transposed), imaginary_parts(block));
            }
            last_rotation_ = first_ - 1;
        }

    private:
        ComplexIteration& it_;
        int right_;
        int first_ = 1;          // the first rotation of the window
        int last_col_ = 0;       // the last column inside
        int last_rotation_ = 0;  // the last rotation taken
    };

    MatrixView<Complex> h_;
    int low_;
    int high_;
    Reach reach_;
    MatrixView<Complex> z_;
    std::vector<ComplexRotation> rotations_;  // element k acts on rows k - 1 and k
    Complex origin_;                          // what the shifts have taken from the diagonal
    int window_size_;
    std::vector<double> buffer_re_;  // a block of the rows right of a window, transposed
    std::vector<double> buffer_im_;
};

// Overwrites the upper triangle of t with its own eigenvectors, and multiplies z by them.
void find_vectors(MatrixView<Complex> t, MatrixView<Complex> z) {
    double norm = 0;
    for (int col = 1; col <= t.cols(); ++col) norm = std::max(norm, largest_magnitude(t.column(col).first(col)));
    if (norm == 0) return;
    const double negligible = negligible_beside(norm);
    for (int col = t.cols(); col >= 1; --col) find_vector(ShiftedTriangle{t, t(col, col)}, col, negligible, t);
    multiply_by_triangle(z, t);
}

}  // namespace

int comqr(const int* nm, const int* n, const int* low, const int* igh, double* hr, double* hi, double* wr, double* wi,
          int* ierr) {
    ComplexIteration iteration(matrix_view(hr, hi, *n, *n, *nm), *low, *igh, Reach::active_block, {});
    *ierr = iteration.run(vector_view(wr, wi, *n));
    return 0;
}

int comqr2(const int* nm, const int* n, const int* low, const int* igh, double* ortr, double* orti, double* hr,
           double* hi, double* wr, double* wi, double* zr, double* zi, int* ierr) {
    return comqr2_job(nm, n, low, igh, ortr, orti, hr, hi, wr, wi, zr, zi, &job_eigenvectors, ierr);
}

int complex_schur_iteration(MatrixView<Complex> h, int low, int high, VectorView<Complex> roots, MatrixView<Complex> z,
                            int window) {
    return ComplexIteration(h, low, high, Reach::whole_matrix, z, window).run(roots);
}

int comqr2_job(const int* nm, const int* n, const int* low, const int* igh, double* ortr, double* orti, double* hr,
               double* hi, double* wr, double* wi, double* zr, double* zi, const int* job, int* ierr) {
    const MatrixView<Complex> h = matrix_view(hr, hi, *n, *n, *nm);
    const MatrixView<Complex> z = *job == job_schur_form ? MatrixView<Complex>() : matrix_view(zr, zi, *n, *n, *nm);
    *ierr = 0;
    if (!z.empty()) accumulate_reflections(h, *low, *igh, vector_view(ortr, orti, *igh), z);
    if (*job == job_hessenberg_vectors) return 0;

    *ierr = ComplexIteration(h, *low, *igh, Reach::whole_matrix, z).run(vector_view(wr, wi, *n));
    if (*ierr == 0 && *job == job_eigenvectors) find_vectors(h, z);
    return 0;
}

}  // namespace kernels
}  // namespace arraxis
