/*
 * Gaussian elimination with row exchanges, and the solves, determinant and inverse that read its
 * result. factor_lu overwrites a matrix with both factors and records the exchanges in the pivots;
 * everything else needs that pair unchanged from the factorisation. The exported functions wrap
 * raw pointers in views, so real and split-complex data share the templates. One elimination step,
 * eliminate(), serves both the factorisation and the forward half of a solve.
 */
#include "linalg/kernels/lu.h"

#include <cmath>

#include "linalg/kernels/level1.h"

inline namespace arraxis {
namespace kernels {
namespace {

// The multipliers are stored negated, so that later steps add with axpy. For a tiny pivot the
// reciprocal could overflow although the quotients are finite, hence the division element by
// element.
template <class T>
void form_multipliers(T pivot, VectorView<T> below_pivot) {
    if (magnitude(pivot) >= near_underflow) {
        scale(T(-1) / pivot, below_pivot);
    } else {
        for (int k = 1; k <= below_pivot.size(); ++k) below_pivot(k) /= -pivot;
    }
}

// Repeats step k of the elimination on x.
template <class T>
void eliminate(MatrixView<T> lu, VectorView<int> pivots, int k, VectorView<T> x) {
    // The exchange comes first: the multipliers of step k are in the row order that holds after
    // it, and x(k) must already be the pivot row's element.
    swap_elements(x(k), x(pivots(k)));
    axpy(x(k), lu.column(k).from(k + 1), x.from(k + 1));
}

template <class T>
void solve(MatrixView<T> lu, VectorView<int> pivots, VectorView<T> b) {
    for (int k = 1; k < lu.cols(); ++k) eliminate(lu, pivots, k, b);
    back_substitute(lu, b);
}

template <class T>
void solve_adjoint(MatrixView<T> lu, VectorView<int> pivots, VectorView<T> b) {
    // Forward substitution with U', whose row k is the conjugated column k of U.
    for (int k = 1; k <= lu.cols(); ++k) {
        b(k) = (b(k) - inner_product(lu.column(k).first(k - 1), b)) / conjugate(lu(k, k));
    }
    // Undoes the elimination steps in reverse, so here the exchange follows the sum. The last
    // column has no multipliers and is skipped.
    for (int k = lu.cols() - 1; k >= 1; --k) {
        b(k) += inner_product(lu.column(k).from(k + 1), b.from(k + 1));
        swap_elements(b(k), b(pivots(k)));
    }
}

template <class T>
void solve_for_job(MatrixView<T> lu, const int* ipvt, VectorView<T> b, int job) {
    (job == 0 ? solve<T> : solve_adjoint<T>)(lu, vector_view(ipvt, lu.cols()), b);
}

// The mantissa in det(1), of magnitude from 1 to below 16 unless it is zero or not finite; the exponent in det(2).
void determinant(MatrixView<Complex> lu, VectorView<int> pivots, VectorView<Complex> det) {
    constexpr double base = 16;
    Complex mantissa = 1;
    double exponent = 0;
    for (int k = 1; k <= lu.cols(); ++k) {
        // Each real row exchange flips the sign.
        if (pivots(k) != k) mantissa = -mantissa;
        const Complex pivot = lu(k, k);
        cplx_mul(&pivot.re, &pivot.im, &mantissa.re, &mantissa.im, &mantissa.re, &mantissa.im);
        // Written so that NaN also leaves the loop; a zero would never reach 1 in the scaling
        // below.
        if (!(magnitude(mantissa) > 0)) break;
        for (; magnitude(mantissa) < 1; --exponent) mantissa *= base;
        // A product of 40 becomes 2.5 with the exponent raised by 1. Infinity would not shrink, so
        // it ends the loop.
        for (; magnitude(mantissa) >= base && std::isfinite(magnitude(mantissa)); ++exponent) mantissa /= base;
    }
    det(1) = mantissa;
    det(2) = exponent;
}

// After step k the leading k by k block holds its own inverse.
void invert_upper_triangle(MatrixView<Complex> u) {
    for (int k = 1; k <= u.cols(); ++k) {
        u(k, k) = Complex(1) / u(k, k);
        scale(-u(k, k), u.column(k).first(k - 1));
        for (int col = k + 1; col <= u.cols(); ++col) {
            const Complex factor = u(k, col);
            // Cleared first because the axpy also writes row k, which must become factor times the
            // inverted pivot.
            u(k, col) = 0;
            axpy(factor, u.column(k).first(k), u.column(col));
        }
    }
}

// inv(A) = inv(U) inv(L).
void invert(MatrixView<Complex> lu, VectorView<int> pivots, VectorView<Complex> multipliers) {
    invert_upper_triangle(lu);
    // Applies the steps to inv(U) from the right, last one first; row exchanges of A become column
    // exchanges of the inverse. The multipliers move to the work vector because their places
    // receive elements of the inverse.
    for (int k = lu.cols() - 1; k >= 1; --k) {
        copy(lu.column(k).from(k + 1), multipliers.from(k + 1));
        fill(0, lu.column(k).from(k + 1));
        for (int col = k + 1; col <= lu.cols(); ++col) axpy(multipliers(col), lu.column(col), lu.column(k));
        exchange(lu.column(k), lu.column(pivots(k)));
    }
}

}  // namespace

template <class T>
int factor_lu(MatrixView<T> a, VectorView<int> pivots) {
    int last_zero_pivot = 0;
    for (int k = 1; k <= a.cols(); ++k) {
        // The index counts from row k: with k = 3, a result of 2 means row 4.
        pivots(k) = k - 1 + index_of_largest(a.column(k).from(k));
        if (!(magnitude(a(pivots(k), k)) > 0)) {
            last_zero_pivot = k;
            continue;
        }
        // Only column k is exchanged here; eliminate() does the columns to the right, and those to
        // the left keep their order.
        swap_elements(a(k, k), a(pivots(k), k));
        form_multipliers<T>(a(k, k), a.column(k).from(k + 1));
        for (int col = k + 1; col <= a.cols(); ++col) eliminate(a, pivots, k, a.column(col));
    }
    return last_zero_pivot;
}

// The header only declares the template, so the types it serves are instantiated here.
template int factor_lu(MatrixView<double>, VectorView<int>);
template int factor_lu(MatrixView<Complex>, VectorView<int>);

int dgefa(double* a, const int* lda, const int* n, int* ipvt, int* info) {
    *info = factor_lu(matrix_view(a, *n, *n, *lda), vector_view(ipvt, *n));
    return 0;
}

int zgefa(double* ar, double* ai, const int* lda, const int* n, int* ipvt, int* info) {
    *info = factor_lu(matrix_view(ar, ai, *n, *n, *lda), vector_view(ipvt, *n));
    return 0;
}

int dgesl(const double* a, const int* lda, const int* n, const int* ipvt, double* b, const int* job) {
    solve_for_job(matrix_view(a, *n, *n, *lda), ipvt, vector_view(b, *n), *job);
    return 0;
}

int zgesl(const double* ar, const double* ai, const int* lda, const int* n, const int* ipvt, double* br, double* bi,
          const int* job) {
    solve_for_job(matrix_view(ar, ai, *n, *n, *lda), ipvt, vector_view(br, bi, *n), *job);
    return 0;
}

int zgedi(double* ar, double* ai, const int* lda, const int* n, const int* ipvt, double* detr, double* deti,
          double* workr, double* worki, const int* job) {
    const MatrixView<Complex> lu = matrix_view(ar, ai, *n, *n, *lda);
    // The determinant goes first, since the inverse overwrites the diagonal it reads. Job 11 asks
    // for both, 10 and 1 for one each.
    if (*job / 10 != 0) determinant(lu, vector_view(ipvt, *n), vector_view(detr, deti, 2));
    if (*job % 10 != 0) invert(lu, vector_view(ipvt, *n), vector_view(workr, worki, *n));
    return 0;
}

int dgbfa(double*, const int*, const int*, const int*, const int*, int*, int*) { return 0; }
int dgbsl(const double*, const int*, const int*, const int*, const int*, const int*, double*, const int*) { return 0; }

}  // namespace kernels
}  // namespace arraxis
