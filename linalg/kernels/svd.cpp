// Householder reduction to a real bidiagonal matrix, then implicit QR steps on it (Golub and Van Loan, 8.6).
#include "linalg/kernels/svd.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/machine.h"
#include "linalg/kernels/block_reflector.h"
#include "linalg/kernels/householder.h"
#include "linalg/kernels/level2.h"
#include "linalg/kernels/rotation.h"
#include "linalg/kernels/rotation_waves.h"
#include "linalg/kernels/work_vector.h"

inline namespace arraxis {
namespace kernels {
namespace {

// X = U B V', where B has the diagonal s and the superdiagonal e. For a wide X, B has a last row of zeros that has no
// column in U. A U or V that is not wanted is empty.
template <class T>
struct Bidiagonal {
    VectorView<T> s;
    VectorView<T> e;
    MatrixView<T> u;
    MatrixView<T> v;
};

// Applies the reflection whose vector is u to `rest`; a zero vector stands for the identity.
template <class T>
void apply_stored_reflection(VectorView<T> u, MatrixView<T> rest) {
    if (u(1) != 0) reflect_from_left(u, real_part(u(1)), rest);
}

// The reflections that one block reflector gathers, and those that one panel of the reduction makes.
constexpr int reflections_per_block = 64;
constexpr int reflections_per_panel = 16;

// Gathers the reflections whose vectors are in the columns first..last of `stored`, each starting `below` rows under
// the diagonal, and applies their product to the columns of `stored` after last.
template <class T>
void apply_block_of_reflections(MatrixView<T> stored, int first, int last, int below) {
    const int top = first + below;
    const int count = last - first + 1;
    if (last == stored.cols() || top > stored.rows()) return;
    BlockReflector<T> product(stored.rows() - top + 1, count);
    WorkVector<double> h(count);
    for (int j = 1; j <= count; ++j) {
        const int k = first + j - 1;
        const VectorView<T> u = stored.column(k).from(k + below);
        copy(u, product.vectors().column(j).from(k - first + 1));
        h.view()(j) = real_part(u(1));
    }
    product.gather(h.view());
    product.apply_from_left(stored.from(top, last + 1));
}

// Turns the reflection vectors in the first columns of u, each starting on the diagonal, into their product.
template <class T>
void form_left_vectors(MatrixView<T> u, int reflections, const Crossovers& crossovers) {
    for (int col = reflections + 1; col <= u.cols(); ++col) set_unit_vector(u.column(col), col);
    const bool blocked = u.rows() >= crossovers.reflection_blocks;
    for (int last = reflections; last >= 1;) {
        const int first = blocked ? std::max(1, last - reflections_per_block + 1) : 1;
        if (blocked) apply_block_of_reflections(u, first, last, 0);
        for (int k = last; k >= first; --k) {
            const VectorView<T> column = u.column(k);
            apply_stored_reflection(column.from(k), u.block(k, u.rows(), k + 1, blocked ? last : u.cols()));
            fill(0, column.first(k - 1));
            if (column(k) != 0) scale(-1.0, column.from(k));
            column(k) += 1;
        }
        last = first - 1;
    }
}

// The same for vectors that start just below the diagonal.
template <class T>
void form_right_vectors(MatrixView<T> v, int reflections, const Crossovers& crossovers) {
    for (int k = v.cols(); k > reflections; --k) set_unit_vector(v.column(k), k);
    const bool blocked = v.rows() >= crossovers.reflection_blocks;
    for (int last = std::min(reflections, v.cols()); last >= 1;) {
        const int first = blocked ? std::max(1, last - reflections_per_block + 1) : 1;
        if (blocked) apply_block_of_reflections(v, first, last, 1);
        for (int k = last; k >= first; --k) {
            apply_stored_reflection(v.column(k).from(k + 1),
                                    v.block(k + 1, v.rows(), k + 1, blocked ? last : v.cols()));
            set_unit_vector(v.column(k), k);
        }
        last = first - 1;
    }
}

template <class T>
void reduce_column(MatrixView<T> x, int k, const Bidiagonal<T>& b) {
    const VectorView<T> reflector = x.column(k).from(k);
    b.s(k) = make_reflector(reflector);
    apply_stored_reflection(reflector, x.from(k, k + 1));
    if (!b.u.empty()) copy(reflector, b.u.column(k).from(k));
}

template <class T>
void reduce_row(MatrixView<T> x, int k, const Bidiagonal<T>& b, VectorView<T> work) {
    for (int col = k + 1; col <= x.cols(); ++col) b.e(col) = conjugate(x(k, col));
    const VectorView<T> reflector = b.e.from(k + 1);
    b.e(k) = conjugate(make_reflector(reflector));
    if (b.e(k) != 0) reflect_from_right(reflector, real_part(reflector(1)), x.from(k + 1, k + 1), work);
    if (!b.v.empty()) copy(reflector, b.v.column(k).from(k + 1));
}

// The reduction of bidiagonalise in panels of columns and rows (the scheme of Dongarra, Hammarling and Sorensen,
// 1989). A panel makes its reflections one after the other as bidiagonalise does, but leaves the rest of the matrix as
// it was: the left reflection u changes it by -u y', the right one v by -x v', and the columns of y and x keep these
// changes. The column and the row that the next reflections reduce are brought up to date from them, and the products
// with the matrix corrected by them. Then two products of matrices apply the changes of the panel to what lies below
// and to the right of it.
template <class T>
struct BidiagonalPanels {
    MatrixView<T> x;
    const Bidiagonal<T>& b;
    int left_reflections;
    int right_reflections;

    void run(int panel_size) {
        const int steps = std::min(x.rows(), x.cols());
        for (int first = 1; first <= steps; first += panel_size)
            reduce_panel(first, std::min(first + panel_size, steps + 1) - 1);
    }

    // The columns and rows first..last. The j-th reflections of the panel are u = x(:, first + j - 1), whose element
    // in row k is zero above k, and v = v_(:, j).
    void reduce_panel(int first, int last) {
        const int n = x.rows(), p = x.cols(), count = last - first + 1;
        WorkMatrix<T> y_storage(p, count), x_storage(n, count), v_storage(p, count);
        WorkVector<T> inner_storage(count);
        y_ = y_storage.view();
        x_ = x_storage.view();
        v_ = v_storage.view();
        inner_ = inner_storage.view();
        for (int k = first; k <= last; ++k) reduce_step(first, k);
        // What lies below and right of the panel: x -= U Y' + X V'.
        const MatrixView<T> rest = x.from(last + 1, last + 1);
        if (rest.empty()) return;
        multiply(-1, x.block(last + 1, n, first, last), Op::none, y_.block(last + 1, p, 1, count), Op::adjoint, 1,
                 rest);
        multiply(-1, x_.block(last + 1, n, 1, count), Op::none, v_.block(last + 1, p, 1, count), Op::adjoint, 1, rest);
    }

    void reduce_step(int first, int k) {
        const int n = x.rows(), p = x.cols(), j = k - first + 1;
        // Column k, from the diagonal down: x(k:n, k) -= U Y(k, :)' + X V(k, :)'.
        const VectorView<T> column = x.column(k).from(k);
        multiply_vector(-1, x.block(k, n, first, k - 1), Form::plain, y_.row(k).first(j - 1), true, 1, column);
        multiply_vector(-1, x_.block(k, n, 1, j - 1), Form::plain, v_.row(k).first(j - 1), true, 1, column);
        if (k <= left_reflections) {
            b.s(k) = make_reflector(column);
            if (!b.u.empty()) copy(column, b.u.column(k).from(k));
            if (column(1) != 0 && k < p) left_changes(first, k, column);
        } else {
            b.s(k) = x(k, k);
        }
        if (k == p) return;
        // Row k, right of the diagonal: x(k, k+1:p) -= U(k, :) Y' + X(k, :) V', as conj(Y) U(k, :)' + ...
        const VectorView<T> row = x.row(k).from(k + 1);
        multiply_vector(-1, y_.block(k + 1, p, 1, j), Form::conjugate, x.row(k).range(first, k), false, 1, row);
        multiply_vector(-1, v_.block(k + 1, p, 1, j - 1), Form::conjugate, x_.row(k).first(j - 1), false, 1, row);
        if (k <= right_reflections) {
            const VectorView<T> v = v_.column(j).from(k + 1);
            for (int col = k + 1; col <= p; ++col) v(col - k) = conjugate(x(k, col));
            b.e(k) = conjugate(make_reflector(v));
            if (!b.v.empty()) copy(v, b.v.column(k).from(k + 1));
            if (b.e(k) != 0 && k < n) right_changes(first, k, v);
        } else {
            b.e(k) = x(k, k + 1);
        }
    }

    // y(k+1:p) = (A' u - Y U' u - V X' u) / h, of which the panel's matrix A - U Y' - X V' changes by -u y'.
    void left_changes(int first, int k, VectorView<T> u) {
        const int n = x.rows(), p = x.cols(), j = k - first + 1;
        const VectorView<T> y = y_.column(j).from(k + 1);
        const VectorView<T> inner = inner_.first(j - 1);
        multiply_vector(1, x.block(k, n, k + 1, p), Form::adjoint, u, false, 0, y);
        multiply_vector(1, x.block(k, n, first, k - 1), Form::adjoint, u, false, 0, inner);
        multiply_vector(-1, y_.block(k + 1, p, 1, j - 1), Form::plain, inner, false, 1, y);
        multiply_vector(1, x_.block(k, n, 1, j - 1), Form::adjoint, u, false, 0, inner);
        multiply_vector(-1, v_.block(k + 1, p, 1, j - 1), Form::plain, inner, false, 1, y);
        scale(1 / real_part(u(1)), y);
    }

    // x(k+1:n) = (A v - U Y' v - X V' v) / h, with the left reflection of step k among U and Y.
    void right_changes(int first, int k, VectorView<T> v) {
        const int n = x.rows(), p = x.cols(), j = k - first + 1;
        const VectorView<T> change = x_.column(j).from(k + 1);
        multiply_vector(1, x.block(k + 1, n, k + 1, p), Form::plain, v, false, 0, change);
        multiply_vector(1, y_.block(k + 1, p, 1, j), Form::adjoint, v, false, 0, inner_.first(j));
        multiply_vector(-1, x.block(k + 1, n, first, k), Form::plain, inner_.first(j), false, 1, change);
        multiply_vector(1, v_.block(k + 1, p, 1, j - 1), Form::adjoint, v, false, 0, inner_.first(j - 1));
        multiply_vector(-1, x_.block(k + 1, n, 1, j - 1), Form::plain, inner_.first(j - 1), false, 1, change);
        scale(1 / real_part(v(1)), change);
    }

    MatrixView<T> y_{}, x_{}, v_{};
    VectorView<T> inner_{};
};

template <class T>
void bidiagonalise(MatrixView<T> x, const Bidiagonal<T>& b, VectorView<T> work, const Crossovers& crossovers) {
    const int left_reflections = std::min(x.rows() - 1, x.cols());
    const int right_reflections = std::clamp(x.cols() - 2, 0, x.rows());
    if (std::min(x.rows(), x.cols()) >= crossovers.bidiagonal_panels) {
        BidiagonalPanels<T>{x, b, left_reflections, right_reflections}.run(reflections_per_panel);
    } else {
        for (int k = 1; k <= std::min(x.rows(), x.cols()); ++k) {
            if (k <= left_reflections) {
                reduce_column(x, k, b);
            } else {
                b.s(k) = x(k, k);
            }
            if (k <= right_reflections) {
                reduce_row(x, k, b, work);
            } else if (k < x.cols()) {
                b.e(k) = x(k, k + 1);
            }
        }
    }
    fill(0, b.s.from(x.rows() + 1));
    fill(0, b.e.from(b.s.size()));
    if (!b.u.empty()) form_left_vectors(b.u, left_reflections, crossovers);
    if (!b.v.empty()) form_right_vectors(b.v, right_reflections, crossovers);
}

// Moves the phases of s and e into U and V.
void make_real(const Bidiagonal<Complex>& b) {
    for (int k = 1; k <= b.s.size(); ++k) {
        if (b.s(k) != 0) {
            const Complex turn = phase(b.s(k));
            b.s(k) = modulus(b.s(k));
            b.e(k) *= conjugate(turn);
            scale(turn, b.u.column(k));
        }
        if (b.e(k) != 0) {
            const Complex turn = conjugate(phase(b.e(k)));
            b.e(k) = modulus(b.e(k));
            b.s(k + 1) *= turn;
            scale(turn, b.v.column(k + 1));
        }
    }
}

// The real and imaginary halves of a matrix, as the rotations see them; a real matrix has no imaginary half.
inline MatrixView<double> real_half(MatrixView<double> a) { return a; }
inline MatrixView<double> real_half(MatrixView<Complex> a) { return real_parts(a); }
inline MatrixView<double> imaginary_half(MatrixView<double>) { return {}; }
inline MatrixView<double> imaginary_half(MatrixView<Complex> a) { return imaginary_parts(a); }

// Drives the superdiagonal of a real bidiagonal matrix to zero. The steps work on the block first..last, in which no
// element of e is negligible.
template <class T>
class BidiagonalIteration {
public:
    BidiagonalIteration(const Bidiagonal<T>& b, const Crossovers& crossovers)
        : s_(real_parts(b.s)),
          e_(real_parts(b.e)),
          u_(b.u),
          v_(b.v),
          u_waves_(real_half(b.u), imaginary_half(b.u), RotationWaves::LeadingZeros::kept, crossovers),
          v_waves_(real_half(b.v), imaginary_half(b.v), RotationWaves::LeadingZeros::kept, crossovers) {}

    // Returns the number of singular values that are still unresolved.
    int run(int step_limit) {
        int last = s_.size();
        int steps = 0;
        while (last > 0 && steps < step_limit) {
            const int first = start_of_block(last);
            const int zero = first == last ? 0 : zero_on_diagonal(first, last);
            if (first != last && zero == 0) {
                qr_step(first, last, shift_sign(steps++));
                continue;
            }
            if (first == last) {
                accept(last--);
                steps = 0;
                continue;
            }
            // The QR steps' rotations wait in waves; the rarer rotations of columns apart do not.
            u_waves_.flush();
            v_waves_.flush();
            if (zero == last) {
                clear_last_column(first, last);
            } else {
                clear_row(zero, last);
            }
        }
        u_waves_.flush();
        v_waves_.flush();
        for (const auto [k, negate] : accepted_) {
            if (negate) {
                scale(-1.0, v_.column(k));
            } else {
                exchange(v_.column(k), v_.column(k + 1));
                exchange(u_.column(k), u_.column(k + 1));
            }
        }
        return last;
    }

private:
    // The complex kernel has a weight and a sign of its own, on which the signs of its vectors depend.
    static constexpr double negligibility_weight = is_complex<T> ? 0.5 : 1;

    // The minus sign can stall in a cluster of values, so a value that is slow to converge gets the true shift.
    static double shift_sign(int steps_taken) { return is_complex<T> && steps_taken < 50 ? -1 : 1; }

    // Subnormal numbers have too few digits ever to become negligible against each other.
    static bool flush_if_negligible(double& x, double reference) {
        if (!is_negligible(negligibility_weight * x, reference) && std::abs(x) >= machine_realmin) {
            return false;
        }
        x = 0;
        return true;
    }

    int start_of_block(int last) {
        int first = last;
        while (first > 1 && !flush_if_negligible(e_(first - 1), std::abs(s_(first - 1)) + std::abs(s_(first)))) --first;
        return first;
    }

    // The last negligible element of s in the block, or 0.
    int zero_on_diagonal(int first, int last) {
        for (int k = last; k >= first; --k) {
            const double neighbours = (k < last ? std::abs(e_(k)) : 0) + (k > first ? std::abs(e_(k - 1)) : 0);
            if (flush_if_negligible(s_(k), neighbours)) return k;
        }
        return 0;
    }

    // With s(last) zero, chases e(last - 1) up its column and out of the block.
    void clear_last_column(int first, int last) {
        double bulge = std::exchange(e_(last - 1), 0);
        for (int k = last - 1; k >= first; --k) {
            const Rotation g = make_rotation(s_(k), std::exchange(bulge, 0));
            if (k > first) rotate(g, e_(k - 1), bulge);
            rotate(g, v_.column(k), v_.column(last));
        }
    }

    // With s(row) zero, chases e(row) along its row and out of the block.
    void clear_row(int row, int last) {
        double bulge = std::exchange(e_(row), 0);
        for (int k = row + 1; k <= last; ++k) {
            const Rotation g = make_rotation(s_(k), std::exchange(bulge, 0));
            rotate(g, e_(k), bulge);
            rotate(g, u_.column(k), u_.column(row));
        }
    }

    // A multiple of the first column of B' B minus the Wilkinson shift.
    std::pair<double, double> shifted_first_column(int first, int last, double sign) const {
        const double unit = std::max({std::abs(s_(last)), std::abs(s_(last - 1)), std::abs(e_(last - 1)),
                                      std::abs(s_(first)), std::abs(e_(first))});
        const double corner = s_(last) / unit;
        const double previous = s_(last - 1) / unit;
        const double coupling = e_(last - 1) / unit;
        const double top = s_(first) / unit;
        const double half_gap = ((previous + corner) * (previous - corner) + coupling * coupling) / 2;
        const double product = squared_modulus(corner * coupling);
        const double root = std::sqrt(half_gap * half_gap + product);
        const double shift = product == 0 ? 0 : product / (half_gap + phase(half_gap) * root);
        return {(top + corner) * (top - corner) + sign * shift, top * (e_(first) / unit)};
    }

    void qr_step(int first, int last, double sign) {
        auto [lead, bulge] = shifted_first_column(first, last, sign);
        u_waves_.start_sweep(true);
        v_waves_.start_sweep(true);
        for (int k = first; k < last; ++k) {
            const Rotation right = make_rotation(k == first ? lead : e_(k - 1), std::exchange(bulge, 0));
            rotate(right, s_(k), e_(k));
            rotate(right, bulge, s_(k + 1));
            v_waves_.rotate(right, k, k + 1);

            const Rotation left = make_rotation(s_(k), std::exchange(bulge, 0));
            rotate(left, e_(k), s_(k + 1));
            rotate(left, bulge, e_(k + 1));
            u_waves_.rotate(left, k, k + 1);
        }
    }

    // Makes s(k) non-negative and sorts it in among the values already found. No later rotation meets the columns
    // from k on, so their changes wait until the end, and the waves of rotations need not stop for them.
    void accept(int k) {
        if (s_(k) < 0) accepted_.push_back({k, true});
        s_(k) = std::abs(s_(k));
        for (; k < s_.size() && s_(k) < s_(k + 1); ++k) {
            std::swap(s_(k), s_(k + 1));
            accepted_.push_back({k, false});
        }
    }

    // A column of V whose sign turns, or columns k and k + 1 of U and V that change places.
    struct ColumnChange {
        int k;
        bool negate;
    };

    VectorView<double> s_;
    VectorView<double> e_;
    MatrixView<T> u_;
    MatrixView<T> v_;
    RotationWaves u_waves_;
    RotationWaves v_waves_;
    std::vector<ColumnChange> accepted_;
};

// The power of 2 that brings x away from both ends of the floating-point range; 1 for most matrices.
template <class T>
double safe_scale_factor(MatrixView<T> x) {
    double largest = 0;
    for (int col = 1; col <= x.cols(); ++col) largest = std::max(largest, largest_magnitude(x.column(col)));
    return largest > 0x1p960 ? 0x1p-64 : largest < 0x1p-500 ? 0x1p600 : 1;
}

template <class T>
int decompose(MatrixView<T> x, const Bidiagonal<T>& b, VectorView<T> work, const Crossovers& crossovers) {
    const double factor = safe_scale_factor(x);
    for (int col = 1; col <= x.cols(); ++col) scale(factor, x.column(col));
    bidiagonalise(x, b, work, crossovers);
    if constexpr (is_complex<T>) make_real(b);
    const int unresolved = BidiagonalIteration<T>(b, crossovers).run(std::max(100, 30 * std::min(x.rows(), x.cols())));
    scale(1 / factor, b.s);
    scale(1 / factor, b.e);
    return unresolved;
}

// The arrays of the result as the job selects them.
template <class T>
Bidiagonal<T> outputs(int n, int p, Pointer<T> s, Pointer<T> e, Pointer<T> u, int ldu, Pointer<T> v, int ldv, int job) {
    const int u_digit = job % 100 / 10;
    Bidiagonal<T> b{{s, std::min(n, p - 1) + 1}, {e, p}, {}, {}};
    if (u_digit != 0) b.u = {u, n, u_digit > 1 ? std::min(n, p) : n, ldu};
    if (job % 10 != 0) b.v = {v, p, p, ldv};
    return b;
}

}  // namespace

int dsvdc(double* x, const int* ldx, const int* n, const int* p, double* s, double* e, double* u, const int* ldu,
          double* v, const int* ldv, double* work, const int* job, int* info, const Crossovers& crossovers) {
    *info = decompose(matrix_view(x, *n, *p, *ldx), outputs<double>(*n, *p, s, e, u, *ldu, v, *ldv, *job),
                      vector_view(work, *n), crossovers);
    return 0;
}

int zsvdc(double* xr, double* xi, const int* ldx, const int* n, const int* p, double* sr, double* si, double* er,
          double* ei, double* ur, double* ui, const int* ldu, double* vr, double* vi, const int* ldv, double* workr,
          double* worki, const int* job, int* info, const Crossovers& crossovers) {
    *info = decompose(matrix_view(xr, xi, *n, *p, *ldx),
                      outputs<Complex>(*n, *p, {sr, si}, {er, ei}, {ur, ui}, *ldu, {vr, vi}, *ldv, *job),
                      vector_view(workr, worki, *n), crossovers);
    return 0;
}

}  // namespace kernels
}  // namespace arraxis
