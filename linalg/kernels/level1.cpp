/*
 * Carries out the vector steps of the reductions by handing them to BLAS for real numbers and, for
 * complex ones, to routines that take the real and imaginary parts as separate arrays. A view is
 * taken apart into its length, data pointers and stride just before the call, so a matrix row goes
 * the same way as a column. The overloads share their names across the two element types, which
 * lets templates such as the Householder reflections be written once.
 */
#include "linalg/kernels/level1.h"

#include <algorithm>

#include "arith/blas.h"
#include "arith/blas_threads.h"
#include "linalg/kernels/split_blas.h"

inline namespace arraxis {
namespace kernels {
namespace {

// An int whose address can be passed on; as a temporary it lives until the call has returned.
struct IntArgument {
    int value;

    // The pointer is good only within the full expression that makes the temporary; kept in a
    // variable, it would dangle at the next statement.
    operator const int*() const { return &value; }
};

template <class T>
IntArgument count(VectorView<T> x) {
    return {x.size()};
}

template <class T>
IntArgument step(VectorView<T> x) {
    return {x.stride()};
}

double* re(VectorView<Complex> x) { return x.data().re; }
double* im(VectorView<Complex> x) { return x.data().im; }

}  // namespace

// The empty case must come first, since a clamp to the range 1 to 0 is undefined. Callers add the
// result to a row offset: with m = 3, a result of 1 means row 3 and no exchange.
int index_of_largest(VectorView<double> x) {
    // Among NaNs an optimised BLAS may name a position outside the vector.
    return x.size() < 1 ? 0 : std::clamp(idamax_(count(x), x.data(), step(x)), 1, x.size());
}

int index_of_largest(VectorView<Complex> x) { return cvec_iamax(count(x), re(x), im(x), step(x)); }

double magnitude_sum(VectorView<double> x) { return dasum_(count(x), x.data(), step(x)); }
double magnitude_sum(VectorView<Complex> x) { return cvec_asum(count(x), re(x), im(x), step(x)); }

// The root of inner_product(x, x) would not do here: an element of 1e200 has a norm of 1e200, but
// its square overflows.
double norm2(VectorView<double> x) { return dnrm2_(count(x), x.data(), step(x)); }
double norm2(VectorView<Complex> x) { return cvec_nrm2(count(x), re(x), im(x), step(x)); }

double inner_product(VectorView<double> x, VectorView<double> y) {
    return ddot_(count(x), x.data(), step(x), y.data(), step(y));
}

// The conjugate falls on x, which is what makes this u' a in reflect_from_left.
Complex inner_product(VectorView<Complex> x, VectorView<Complex> y) {
    return {cvec_dotc_re(count(x), re(x), im(x), step(x), re(y), im(y), step(y)),
            cvec_dotc_im(count(x), re(x), im(x), step(x), re(y), im(y), step(y))};
}

Complex unconjugated_product(VectorView<Complex> x, VectorView<Complex> y) {
    return {cvec_dotu_re(count(x), re(x), im(x), step(x), re(y), im(y), step(y)),
            cvec_dotu_im(count(x), re(x), im(x), step(x), re(y), im(y), step(y))};
}

// Adds to y, as the factor 1 before it keeps its contents. Rows are counted by x and columns by y,
// so both must match a.
void add_inner_products(double s, VectorView<double> x, MatrixView<double> a, VectorView<double> y) {
    if (a.empty()) return;
    shared_dgemv("T", x.size(), y.size(), s, a.data(), a.leading_dimension(), x.data(), x.stride(), 1, y.data(),
                 y.stride());
}

void add_inner_products(double s, VectorView<Complex> x, MatrixView<Complex> a, VectorView<Complex> y) {
    for (int col = 1; col <= a.cols(); ++col) y(col) += s * inner_product(x, a.column(col));
}

// The length is that of x, as in copy and exchange. y may be longer, as in eliminate_column, but
// must not be shorter.
void axpy(double s, VectorView<double> x, VectorView<double> y) {
    daxpy_(count(x), &s, x.data(), step(x), y.data(), step(y));
}

void axpy(Complex s, VectorView<Complex> x, VectorView<Complex> y) {
    cvec_axpy(count(x), &s.re, &s.im, re(x), im(x), step(x), re(y), im(y), step(y));
}

void axpy_conjugate(Complex s, VectorView<Complex> x, VectorView<Complex> y) {
    cvec_axpy_conj(count(x), &s.re, &s.im, re(x), im(x), step(x), re(y), im(y), step(y));
}

void scale(double s, VectorView<double> x) { dscal_(count(x), &s, x.data(), step(x)); }
void scale(double s, VectorView<Complex> x) { cvec_rscal(count(x), &s, re(x), im(x), step(x)); }
void scale(Complex s, VectorView<Complex> x) { cvec_scal(count(x), &s.re, &s.im, re(x), im(x), step(x)); }

void copy(VectorView<double> x, VectorView<double> y) { dcopy_(count(x), x.data(), step(x), y.data(), step(y)); }

void copy(VectorView<Complex> x, VectorView<Complex> y) {
    cvec_copy(count(x), re(x), im(x), step(x), re(y), im(y), step(y));
}

void exchange(VectorView<double> x, VectorView<double> y) { dswap_(count(x), x.data(), step(x), y.data(), step(y)); }

void exchange(VectorView<Complex> x, VectorView<Complex> y) {
    cvec_swap(count(x), re(x), im(x), step(x), re(y), im(y), step(y));
}

void fill(double s, VectorView<double> x) { vec_set(count(x), &s, x.data(), step(x)); }
void fill(Complex s, VectorView<Complex> x) { cvec_set(count(x), &s.re, &s.im, re(x), im(x), step(x)); }

}  // namespace kernels
}  // namespace arraxis
