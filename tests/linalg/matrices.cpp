/*
 * Builds the matrices that the factorisations are tried on and does the reference arithmetic that
 * judges their results. The helpers read an operand as a column-major list of complex numbers, in
 * which the element at row and col stands at row + col * rows, and most write their result back
 * through tabulate. The measures rest on one another: residual_ratio takes the one_norm of a
 * difference, and orthogonality_ratio that of q' q less the identity. Real operands are computed
 * with as complex ones, and the imaginary part is dropped on storing.
 */
#include "tests/linalg/matrices.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <utility>

// Fortran takes its arguments by address. The two sizes at the end are the hidden lengths of the
// character arguments, which the caller has to pass as well.
extern "C" void zgemm_(const char* transa, const char* transb, const int* m, const int* n, const int* k,
                       const std::complex<double>* alpha, const std::complex<double>* a, const int* lda,
                       const std::complex<double>* b, const int* ldb, const std::complex<double>* beta,
                       std::complex<double>* c, const int* ldc, std::size_t, std::size_t);

namespace {

using Number = std::complex<double>;

// Its columns shrink evenly from 1 to 1e-8.
Array graded_matrix(int rows, int cols, bool complex) {
    const Array a = random_matrix(rows, cols, complex);
    const auto values = elements(a);
    // The factor 1.0 keeps the quotient from being an integer division, which would give 0
    // throughout. With 8 columns the exponents go from 0 to 7/8, so the last column is scaled by
    // 1e-7.
    return tabulate(rows, cols, complex,
                    [&](int row, int col) { return values[row + col * rows] * std::pow(1e-8, 1.0 * col / cols); });
}

void add_matrices(std::vector<TestMatrix>& table, int rows, int cols, bool complex) {
    const std::string size = (complex ? " complex " : " real ") + std::to_string(rows) + "x" + std::to_string(cols);
    const int full_rank = std::min(rows, cols);
    table.push_back({"random" + size, random_matrix(rows, cols, complex), full_rank});
    table.push_back({"graded" + size, graded_matrix(rows, cols, complex), full_rank});
    // At this scale the product of two elements is about 1e300 and still finite, but that of three
    // overflows; the tiny matrix below does the same towards zero.
    table.push_back({"huge" + size, scaled(1e150, random_matrix(rows, cols, complex)), full_rank});
    table.push_back({"tiny" + size, scaled(1e-150, random_matrix(rows, cols, complex)), full_rank});
    // A product through an inner size of half the full rank cannot have a higher rank: 9x7 gives
    // 3. When a side is 1 the half is 0, and no such matrix is added.
    if (const int rank = full_rank / 2; rank > 0) {
        // A statement of its own fixes which factor is drawn first; C++ leaves open the order in
        // which the arguments of one call are evaluated.
        const Array left = random_matrix(rows, rank, complex);
        table.push_back({"rank-deficient" + size, product(left, random_matrix(rank, cols, complex)), rank});
    }
}

std::vector<TestMatrix> matrices_of_sizes(const std::vector<std::pair<int, int>>& sizes) {
    std::vector<TestMatrix> table;
    for (const auto& [rows, cols] : sizes) {
        for (const bool complex : {false, true}) add_matrices(table, rows, cols, complex);
    }
    return table;
}

}  // namespace

std::vector<TestMatrix> square_test_matrices() {
    return matrices_of_sizes({{1, 1}, {2, 2}, {3, 3}, {8, 8}, {21, 21}, {60, 60}});
}

std::vector<TestMatrix> large_test_matrices() {
#ifdef SANITIZED_BUILD
    const int order = 130;
#else
    const int order = 300;
#endif
    std::vector<TestMatrix> table;
    for (const bool complex : {false, true}) {
        const std::string size = (complex ? " complex " : " real ") + std::to_string(order);
        table.push_back({"random" + size, random_matrix(order, order, complex), order});
        table.push_back({"graded" + size, graded_matrix(order, order, complex), order});
    }
#ifndef SANITIZED_BUILD
    table.push_back({"random real 1000", random_matrix(1000, 1000), 1000});
#endif
    return table;
}

std::vector<TestMatrix> test_matrices() {
    std::vector<TestMatrix> table = square_test_matrices();
    const auto oblong = matrices_of_sizes({{4, 1}, {1, 4}, {3, 2}, {2, 3}, {9, 7}, {7, 9}, {45, 12}, {12, 45}});
    table.insert(table.end(), oblong.begin(), oblong.end());
    return table;
}

Array identity(int order) {
    return tabulate(order, order, false, [](int row, int col) { return row == col ? 1.0 : 0.0; });
}

// The roles of row and col swap when reading: for a 2x3 operand, element (2, 0) of the result
// comes from position 0 + 2 * 2 = 4.
Array adjoint(const Array& a) {
    const auto values = elements(a);
    const int rows = a.rows();
    return tabulate(a.cols(), rows, a.isc(), [&](int row, int col) { return std::conj(values[col + row * rows]); });
}

Array scaled(double factor, const Array& a) {
    const auto values = elements(a);
    const int rows = a.rows();
    return tabulate(rows, a.cols(), a.isc(), [&](int row, int col) { return factor * values[row + col * rows]; });
}

// Both operands are read by the rows of a, so their sizes have to match. at() throws if b runs
// out, but a larger b would pass unnoticed, which is why residual_ratio compares sizes beforehand.
Array difference(const Array& a, const Array& b) {
    const auto left = elements(a), right = elements(b);
    const int rows = a.rows();
    return tabulate(rows, a.cols(), a.isc() || b.isc(),
                    [&](int row, int col) { return left[row + col * rows] - right.at(row + col * rows); });
}

Array product(const Array& a, const Array& b) {
    const int rows = a.rows(), inner = a.cols(), cols = b.cols();
    EXPECT_EQ(inner, b.rows());
    // EXPECT_EQ records a mismatch without stopping, so the return is what keeps zgemm from
    // reading past the end. Empty operands return here too, as zgemm refuses a leading dimension
    // of 0.
    if (inner != b.rows() || a.size() == 0 || b.size() == 0) return {};
    const Number one = 1, zero = 0;
    std::vector<Number> values(rows * cols);
    zgemm_("N", "N", &rows, &cols, &inner, &one, elements(a).data(), &rows, elements(b).data(), &inner, &zero,
           values.data(), &rows, 1, 1);
    return tabulate(rows, cols, a.isc() || b.isc(), [&](int row, int col) { return values[row + col * rows]; });
}

Array product(const Array& a, const Array& b, const Array& c) { return product(product(a, b), c); }

double one_norm(const Array& a) {
    const auto values = elements(a);
    const int rows = a.rows();
    double largest = 0;
    for (int col = 0; col < a.cols(); ++col) {
        double sum = 0;
        for (int row = 0; row < rows; ++row) sum += std::abs(values[row + col * rows]);
        // std::max(largest, sum) would return largest when sum is NaN, and the NaN would be lost.
        if (std::isnan(sum)) return sum;
        largest = std::max(largest, sum);
    }
    return largest;
}

double residual_ratio(const Array& actual, const Array& expected) {
    return residual_ratio(actual, expected, one_norm(expected));
}

double residual_ratio(const Array& actual, const Array& expected, double scale) {
    if (sizes(actual) != sizes(expected)) return INFINITY;
    const double residual = one_norm(difference(actual, expected));
    // An exact match returns before the division, which would be 0 / 0 for an expected matrix of
    // zeros. A NaN residual is not equal to 0 and stays NaN, so it fails the comparison with any
    // bound.
    return residual == 0 ? 0 : residual / scale / (expected.length() * DBL_EPSILON);
}

double orthogonality_ratio(const Array& q) {
    return one_norm(difference(product(adjoint(q), q), identity(q.cols()))) / (q.rows() * DBL_EPSILON);
}

bool is_upper_triangular(const Array& a, int subdiagonals) {
    const auto values = elements(a);
    const int rows = a.rows();
    for (int k = 0; k < a.size(); ++k) {
        // k % rows is the row and k / rows the column. NaN differs from 0 and so counts as an
        // element below the diagonal; with one subdiagonal allowed, a Hessenberg matrix passes.
        if (k % rows > k / rows + subdiagonals && values[k] != 0.0) return false;
    }
    return true;
}

bool is_all_nan(const Array& a) {
    const auto is_nan = [](Number z) { return std::isnan(z.real()) || std::isnan(z.imag()); };
    // all_of holds for an empty range, hence the test of the size.
    return a.size() > 0 && std::ranges::all_of(elements(a), is_nan);
}

Array banded_matrix(int rows, int cols, const std::vector<Diagonal>& diagonals) {
    std::vector<std::pair<int, Number>> entries;
    // Going column by column, with the diagonals from the top down, yields the entries in
    // ascending position, so no sort is needed. A positive offset lies above the diagonal: in
    // column 3, offset 1 means row 2.
    for (int col = 0; col < cols; ++col) {
        for (const auto& [offset, value] : diagonals) {
            if (const int row = col - offset; row >= 0 && row < rows) entries.emplace_back(row + col * rows, value);
        }
    }
    const bool complex = std::ranges::any_of(diagonals, [](const Diagonal& d) { return d.value.imag() != 0; });
    const Array a(complex, static_cast<int>(entries.size()), rows, cols);
    for (int k = 0; k < a.nnz; ++k) {
        // ir takes the 0-based position in the whole matrix, not the row within a column, so rows
        // * cols has to fit an int.
        a.ir[k] = entries[k].first;
        a.pr[k] = entries[k].second.real();
        if (complex) a.pi[k] = entries[k].second.imag();
    }
    return a;
}

Array scattered_matrix(int rows, int cols, double density) {
    // The imaginary part of a draw decides whether a place is filled and the real part with what.
    // A real part below 1/6 in size rounds to 0, so fewer places than the density suggests end up
    // filled.
    const Array draws = random_matrix(rows, cols, true);
    return tabulate(rows, cols, false, [&](int row, int col) {
        const int k = row + col * rows;
        return std::abs(draws.pi[k]) < density ? std::round(3 * draws.pr[k]) : 0.0;
    });
}
