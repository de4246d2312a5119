// The table of matrices that every factorisation is tried on, and the measures by which it passes. The arithmetic
// here uses none of the library's own.
#pragma once

#include <complex>
#include <string>
#include <vector>

#include "tests/support/fixture.h"

// LAPACK's threshold for a scaled residual.
constexpr double passing_ratio = 30;

struct TestMatrix {
    std::string name;
    Array a;
    int rank;

    bool has_full_rank() const { return rank == std::min(a.rows(), a.cols()); }
};

// Of orders 1 to 60; square, tall and wide; real and complex; random, graded, rank-deficient, huge and tiny.
std::vector<TestMatrix> test_matrices();
std::vector<TestMatrix> square_test_matrices();

// Square, random and graded, real and complex, of order 300, and a random one of order 1000, where the kernels work
// in blocks; under the sanitizers of order 130 alone.
std::vector<TestMatrix> large_test_matrices();

// The matrix whose element at the 0-based row and column is element(row, col).
template <class Element>
Array tabulate(int rows, int cols, bool complex, Element element) {
    const Array a(complex, rows, cols);
    for (int k = 0; k < rows * cols; ++k) {
        const std::complex<double> z = element(k % rows, k / rows);
        a.pr[k] = z.real();
        if (complex) a.pi[k] = z.imag();
    }
    return a;
}

// The results are full, whatever the storage of the operands.
Array identity(int order);
Array adjoint(const Array& a);
Array scaled(double factor, const Array& a);
Array difference(const Array& a, const Array& b);
Array product(const Array& a, const Array& b);
Array product(const Array& a, const Array& b, const Array& c);

// The largest column sum of moduli; NaN when an element is.
double one_norm(const Array& a);

// norm(actual - expected) in units of the larger size times eps times `scale`, which is norm(expected) unless it is
// given. Sizes that differ give infinity.
double residual_ratio(const Array& actual, const Array& expected);
double residual_ratio(const Array& actual, const Array& expected, double scale);

// norm(q' q - I) in units of the rows times eps.
double orthogonality_ratio(const Array& q);

// Whether all below the diagonal, or below that many subdiagonals, is zero.
bool is_upper_triangular(const Array& a, int subdiagonals = 0);

// Whether there are elements, and each has a part that is NaN.
bool is_all_nan(const Array& a);

// A sparse matrix that has one number all along each of these diagonals, which come from the top down.
struct Diagonal {
    int offset;
    std::complex<double> value;
};
Array banded_matrix(int rows, int cols, const std::vector<Diagonal>& diagonals);

// A full matrix of small whole numbers, about that share of which is not zero.
Array scattered_matrix(int rows, int cols, double density);
