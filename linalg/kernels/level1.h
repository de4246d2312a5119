// Operations with vectors on views, with one name for real and complex data. The BLAS does the work.
//
// Where there are two vectors, the size of x counts.
#pragma once

#include "linalg/kernels/views.h"

inline namespace arraxis {
namespace kernels {

// The index of the first element of largest magnitude(); 0 for an empty vector.
int index_of_largest(VectorView<double> x);
int index_of_largest(VectorView<Complex> x);

// The sum of the magnitude() of the elements.
double magnitude_sum(VectorView<double> x);
double magnitude_sum(VectorView<Complex> x);

// The Euclidean norm, safe from overflow and underflow.
double norm2(VectorView<double> x);
double norm2(VectorView<Complex> x);

// The sum of conj(x) y.
double inner_product(VectorView<double> x, VectorView<double> y);
Complex inner_product(VectorView<Complex> x, VectorView<Complex> y);

// The sum of x y.
inline double unconjugated_product(VectorView<double> x, VectorView<double> y) { return inner_product(x, y); }
Complex unconjugated_product(VectorView<Complex> x, VectorView<Complex> y);

// y += s x' a: the inner products of x with the columns of a.
void add_inner_products(double s, VectorView<double> x, MatrixView<double> a, VectorView<double> y);
void add_inner_products(double s, VectorView<Complex> x, MatrixView<Complex> a, VectorView<Complex> y);

// y += s x.
void axpy(double s, VectorView<double> x, VectorView<double> y);
void axpy(Complex s, VectorView<Complex> x, VectorView<Complex> y);

// y += s conj(x).
inline void axpy_conjugate(double s, VectorView<double> x, VectorView<double> y) { axpy(s, x, y); }
void axpy_conjugate(Complex s, VectorView<Complex> x, VectorView<Complex> y);

// x *= s.
void scale(double s, VectorView<double> x);
void scale(double s, VectorView<Complex> x);
void scale(Complex s, VectorView<Complex> x);

// y = x. The two may be the same vector.
void copy(VectorView<double> x, VectorView<double> y);
void copy(VectorView<Complex> x, VectorView<Complex> y);

// Exchanges the elements of x and y. The two may be the same vector.
void exchange(VectorView<double> x, VectorView<double> y);
void exchange(VectorView<Complex> x, VectorView<Complex> y);

// Every element of x becomes s.
void fill(double s, VectorView<double> x);
void fill(Complex s, VectorView<Complex> x);

// The largest magnitude() in a vector that is not empty.
template <class T>
double largest_magnitude(VectorView<T> x) {
    return magnitude(x(index_of_largest(x)));
}

// x becomes the unit vector with its 1 at position k.
template <class T>
void set_unit_vector(VectorView<T> x, int k) {
    fill(0, x);
    x(k) = 1;
}

template <class T>
void set_identity(MatrixView<T> a) {
    for (int col = 1; col <= a.cols(); ++col) fill(0, a.column(col));
    fill(1, a.diagonal());
}

// Zeroes what lies below the main diagonal, or below the given number of subdiagonals.
template <class T>
void clear_below_diagonal(MatrixView<T> a, int kept_subdiagonals = 0) {
    for (int col = 1; col <= a.cols(); ++col) fill(0, a.column(col).from(col + kept_subdiagonals + 1));
}

// Overwrites b with the solution of R x = b, for the upper triangle R of a square r. No divisor is tested.
template <class T>
void back_substitute(MatrixView<T> r, VectorView<T> b) {
    for (int k = r.cols(); k >= 1; --k) {
        b(k) /= r(k, k);
        axpy(-b(k), r.column(k).first(k - 1), b);
    }
}

}  // namespace kernels
}  // namespace arraxis
