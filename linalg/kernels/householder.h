// Householder reflections I - u u' / h, where h = u' u / 2 (Golub and Van Loan, 5.1.2).
#pragma once

#include "linalg/kernels/level1.h"

inline namespace arraxis {
namespace kernels {

// Overwrites x with the vector u of the reflection that takes x to a multiple of the first unit vector, and returns
// that multiple: the norm of x with the phase of -x(1). u is scaled so that h is u(1), which lies between 1 and 2.
// A zero x is left as it is and gives 0.
template <class T>
T make_reflector(VectorView<T> x) {
    double norm = norm2(x);
    if (norm == 0) return 0;
    double lift = 1;
    if (norm < near_underflow) {
        lift = 1 / near_underflow;
        scale(lift, x);
        norm = norm2(x);
    }
    const T direction = phase(x(1));
    scale(conjugate(direction) / norm, x);
    x(1) = 1 + real_part(x(1));
    return direction * (-norm / lift);
}

template <class T>
struct Reflection {
    double h;
    double length;  // of the vector that is reflected
    T direction;    // the phase of its pivot
};

// For an x whose magnitudes add up to 1: overwrites x with the vector u of the reflection that leaves of x only its
// element `pivot`, as -direction * length. No other element of u differs from that of x.
template <class T>
Reflection<T> make_reflector_onto(int pivot, VectorView<T> x) {
    const double squared_length = real_part(inner_product(x, x));
    const double length = std::sqrt(squared_length);
    const Reflection<T> p{squared_length + modulus(x(pivot)) * length, length, phase(x(pivot))};
    x(pivot) += p.direction * length;
    return p;
}

// a = (I - u u' / h) a.
template <class T>
void reflect_from_left(VectorView<T> u, double h, MatrixView<T> a) {
    for (int col = 1; col <= a.cols(); ++col) axpy(-inner_product(u, a.column(col)) / h, u, a.column(col));
}

// a = a (I - u u' / h), column by column. The work vector has at least as many elements as a has rows.
template <class T>
void reflect_from_right(VectorView<T> u, double h, MatrixView<T> a, VectorView<T> work) {
    const VectorView<T> product = work.first(a.rows());
    fill(0, product);
    for (int col = 1; col <= a.cols(); ++col) axpy(u(col), a.column(col), product);
    for (int col = 1; col <= a.cols(); ++col) axpy(-conjugate(u(col)) / h, product, a.column(col));
}

}  // namespace kernels
}  // namespace arraxis
