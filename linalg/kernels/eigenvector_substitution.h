// Eigenvectors of a triangular or quasi-triangular problem, by back-substitution (Peters and Wilkinson, 1970).
#pragma once

#include <type_traits>

#include "linalg/kernels/level1.h"
#include "linalg/kernels/level3.h"

inline namespace arraxis {
namespace kernels {

// The sum of x y for a real x and a complex y.
inline Complex unconjugated_product(VectorView<double> x, VectorView<Complex> y) {
    return {inner_product(x, real_parts(y)), inner_product(x, imaginary_parts(y))};
}

// The first of norm / 100, norm / 100^2 ... that is negligible beside a finite norm.
inline double negligible_beside(double norm) {
    double small = norm * 0.01;
    while (norm + small > norm) small *= 0.01;
    return small;
}

// Whether a divisor is zero, or so far below the negligible size that the quotient might overflow.
template <class T>
bool vanishes(T divisor, double negligible) {
    return magnitude(divisor) <= negligible * 0x1p-600;
}

// Sets x(row) and x(row + 1) so that their 2-by-2 block of the system cancels the sums `upper` and `lower`.
template <class T, class System>
void solve_block(const System& m, int row, T upper, T lower, double negligible, VectorView<T> x) {
    const T top_right = m(row, row + 1);
    const T bottom_right = m(row + 1, row + 1);
    const bool pivot_on_top = magnitude(top_right) > magnitude(bottom_right);
    const T pivot = pivot_on_top ? top_right : bottom_right;
    const T top = top_right / pivot;
    const T bottom = bottom_right / pivot;
    T determinant = m(row, row) * bottom - m(row + 1, row) * top;
    if (vanishes(determinant, negligible)) determinant = negligible / phase(pivot);
    x(row) = (top * lower - bottom * upper) / determinant;
    x(row + 1) = -(pivot_on_top ? upper + m(row, row) * x(row) : lower + m(row + 1, row) * x(row)) / pivot;
}

// Completes a solution of m x = 0 whose elements from `solved` on are given. m is quasi-triangular and offers
//   m(row, col)            an element,
//   m.in_block(row)        whether `row` is the lower row of a 2-by-2 diagonal block, and
//   m.sum(row, first, x)   the sum of m(row, k) x(k) from k = first on.
// `negligible` takes the place of a zero divisor. x is scaled down whenever it grows large.
template <class T, class System>
void substitute_upward(const System& m, int solved, double negligible, VectorView<T> x) {
    while (solved > 1) {
        int row = solved - 1;
        const T sum = m.sum(row, solved, x);
        if (row > 1 && m.in_block(row)) {
            --row;
            solve_block(m, row, m.sum(row, solved, x), sum, negligible, x);
        } else {
            const T divisor = m(row, row);
            x(row) = -sum / (vanishes(divisor, negligible) ? T(negligible) : divisor);
        }
        const double size = std::max(magnitude(x(row)), magnitude(x(solved - 1)));
        if (size > 1 && is_negligible(1 / size, size)) scale(1 / size, x.from(row));
        solved = row;
    }
}

// Overwrites column `col` of the upper triangle of u with the null vector of m that ends there in 1.
template <class T, class System>
void find_vector(const System& m, int col, double negligible, MatrixView<T> u) {
    u(col, col) = 1;
    substitute_upward(m, col, negligible, u.column(col).first(col));
}

// Likewise for a complex vector of a real problem, whose parts go to the columns of the 2-by-2 block that ends at
// `last`. It ends in i, so that both parts fit into the triangle.
template <class System>
void find_vector_of_pair(const System& m, int last, double negligible, MatrixView<double> u) {
    const int first = last - 1;
    const VectorView<Complex> x = vector_view(u.column(first).data(), u.column(last).data(), last);
    const auto size = [&](int row) { return magnitude(m(row, first)) + magnitude(m(row, last)); };
    const int row = size(last) > size(first) ? last : first;
    x(first) = Complex(0, -1) * m(row, last) / m(row, first);
    x(last) = Complex(0, 1);
    substitute_upward(m, first, negligible, x);
}

// z = z U, for the upper triangle U of u.
template <class T>
void multiply_by_triangle(MatrixView<T> z, MatrixView<T> u) {
    if constexpr (std::is_same_v<T, double>) {
        multiply_by_upper_triangle(z, u);
    } else {
        for (int col = z.cols(); col >= 1; --col) {
            scale(T(u(col, col)), z.column(col));
            for (int k = 1; k < col; ++k) axpy(u(k, col), z.column(k), z.column(col));
        }
    }
}

}  // namespace kernels
}  // namespace arraxis
