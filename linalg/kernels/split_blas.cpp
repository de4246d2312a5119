/*
 * Computes complex vector operations with real BLAS calls on the real and the imaginary array. A
 * complex product is multiplied out and each real term becomes one call, its sign carried by a
 * negated factor or by how two results are joined. cvec_iamax and cvec_scal go element by element
 * through a complex view instead. cvec_set and vec_zero both end in vec_set.
 */
#include "linalg/kernels/split_blas.h"

#include "arith/blas.h"
#include "linalg/kernels/views.h"

inline namespace arraxis {
namespace kernels {

int cvec_iamax(const int* n, const double* xr, const double* xi, const int* incx) {
    if (*n < 1) return 0;
    const VectorView<Complex> x(vector_view(xr, xi, *n).data(), *n, *incx);
    // Stays 1 when no magnitude exceeds 0, as in a vector of zeros. The strict comparison keeps
    // the earlier of equals: magnitudes 3, 5, 5 give 2.
    int index = 1;
    double largest = 0;
    for (int k = 1; k <= x.size(); ++k) {
        if (magnitude(x(k)) > largest) {
            largest = magnitude(x(k));
            index = k;
        }
    }
    return index;
}

double cvec_asum(const int* n, const double* xr, const double* xi, const int* incx) {
    return dasum_(n, xr, incx) + dasum_(n, xi, incx);
}

double cvec_nrm2(const int* n, const double* xr, const double* xi, const int* incx) {
    return modulus(Complex(dnrm2_(n, xr, incx), dnrm2_(n, xi, incx)));
}

// Adds sr xr - si xi to yr and si xr + sr xi to yi. The third call reads xr after yr has changed,
// so x and y must not share storage.
void cvec_axpy(const int* n, const double* sr, const double* si, const double* xr, const double* xi, const int* incx,
               double* yr, double* yi, const int* incy) {
    const double minus_si = -*si;
    daxpy_(n, sr, xr, incx, yr, incy);
    daxpy_(n, &minus_si, xi, incx, yr, incy);
    daxpy_(n, si, xr, incx, yi, incy);
    daxpy_(n, sr, xi, incx, yi, incy);
}

void cvec_axpy_conj(const int* n, const double* sr, const double* si, const double* xr, const double* xi,
                    const int* incx, double* yr, double* yi, const int* incy) {
    // Conjugating x flips both terms in xi, so the negated factor is now sr, in the imaginary
    // part.
    const double minus_sr = -*sr;
    daxpy_(n, sr, xr, incx, yr, incy);
    daxpy_(n, si, xi, incx, yr, incy);
    daxpy_(n, si, xr, incx, yi, incy);
    daxpy_(n, &minus_sr, xi, incx, yi, incy);
}

// For x = 1 + 2i and y = 3 + 4i the two parts are 3 + 8 = 11 and 4 - 6 = -2.
double cvec_dotc_re(const int* n, const double* xr, const double* xi, const int* incx, const double* yr,
                    const double* yi, const int* incy) {
    return ddot_(n, xr, incx, yr, incy) + ddot_(n, xi, incx, yi, incy);
}

double cvec_dotc_im(const int* n, const double* xr, const double* xi, const int* incx, const double* yr,
                    const double* yi, const int* incy) {
    return ddot_(n, xr, incx, yi, incy) - ddot_(n, xi, incx, yr, incy);
}

// Without the conjugate the terms in xi change sign: the same x and y give 3 - 8 = -5 and 4 + 6 =
// 10.
double cvec_dotu_re(const int* n, const double* xr, const double* xi, const int* incx, const double* yr,
                    const double* yi, const int* incy) {
    return ddot_(n, xr, incx, yr, incy) - ddot_(n, xi, incx, yi, incy);
}

double cvec_dotu_im(const int* n, const double* xr, const double* xi, const int* incx, const double* yr,
                    const double* yi, const int* incy) {
    return ddot_(n, xr, incx, yi, incy) + ddot_(n, xi, incx, yr, incy);
}

void cvec_copy(const int* n, const double* xr, const double* xi, const int* incx, double* yr, double* yi,
               const int* incy) {
    dcopy_(n, xr, incx, yr, incy);
    dcopy_(n, xi, incx, yi, incy);
}

void cvec_swap(const int* n, double* xr, double* xi, const int* incx, double* yr, double* yi, const int* incy) {
    dswap_(n, xr, incx, yr, incy);
    dswap_(n, xi, incx, yi, incy);
}

void cvec_rscal(const int* n, const double* s, double* xr, double* xi, const int* incx) {
    dscal_(n, s, xr, incx);
    dscal_(n, s, xi, incx);
}

void cvec_scal(const int* n, const double* sr, const double* si, double* xr, double* xi, const int* incx) {
    const Complex s(*sr, *si);
    const VectorView<Complex> x({xr, xi}, *n, *incx);
    for (int k = 1; k <= x.size(); ++k) x(k) *= s;
}

void cvec_set(const int* n, const double* sr, const double* si, double* xr, double* xi, const int* incx) {
    vec_set(n, sr, xr, incx);
    vec_set(n, si, xi, incx);
}

void vec_set(const int* n, const double* s, double* x, const int* incx) {
    // Read before the loop writes anything, so s may point at an element of x.
    const double value = *s;
    const VectorView<double> elements(x, *n, *incx);
    for (int k = 1; k <= elements.size(); ++k) elements(k) = value;
}

void vec_zero(const int* n, double* x, const int* incx) {
    const double zero = 0;
    if (*incx != 0) vec_set(n, &zero, x, incx);
}

double dot_unit(const int* n, const double* x, const double* y) {
    double sum = 0;
    int k = 0;
    // The test n - k cannot overflow, as k + 4 could near the largest int. With n = 10 this loop
    // takes elements 0 to 7 and the next one 8 and 9. The brackets set the order of the additions
    // and so the rounding.
    for (; *n - k >= 4; k += 4) sum += x[k] * y[k] + (x[k + 1] * y[k + 1] + x[k + 2] * y[k + 2] + x[k + 3] * y[k + 3]);
    for (; k < *n; ++k) sum += x[k] * y[k];
    return sum;
}

void axpy_unit(const int* n, const double* a, const double* x, double* y) {
    const double factor = *a;
    for (int k = 0; k < *n; ++k) y[k] += factor * x[k];
}

}  // namespace kernels
}  // namespace arraxis
