/*
 * Builds well-known matrices from an order, from vectors or from fixed tables. Most are written as
 * a function of row and column, both from 0, which tabulated calls for each element after checking
 * the size and making the array. The others start from zero_matrix and fill it in place, because
 * their elements build on earlier ones or come a column at a time. Those loops count from 1, so a
 * formula cannot move between the two styles unchanged.
 */
#include "arraxis/special_matrices.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "arith/arrays/arguments.h"
#include "arraxis/manipulation.h"
#include "arraxis/operators.h"
#include "arraxis/predicates.h"
#include "arraxis/ranges.h"
#include "core/pool.h"
#include "core/report.h"
#include "core/rounding.h"

inline namespace arraxis {
namespace {

// clang-format off
constexpr double gallery_3[3][3] = {
    {-149, 537, -27},
    { -50, 180,  -9},
    {-154, 546, -25},
};

constexpr double gallery_5[5][5] = {
    {  -9,   70,   -575,   3891,  1024},
    {  11,  -69,    575,  -3891, -1024},
    { -21,  141,  -1149,   7782,  2048},
    {  63, -421,   3451, -23345, -6144},
    {-252, 1684, -13801,  93365, 24572},
};

constexpr double rosser_matrix[8][8] = {
    { 611,  196, -192,  407,   -8,  -52,  -49,   29},
    { 196,  899,  113, -192,  -71,  -43,   -8,  -44},
    {-192,  113,  899,  196,   61,   49,    8,   52},
    { 407, -192,  196,  611,    8,   44,   59,  -23},
    {  -8,  -71,   61,    8,  411, -599,  208,  208},
    { -52,  -43,   49,   44, -599,  411,  208,  208},
    { -49,   -8,    8,   59,  208,  208,   99, -911},
    {  29,  -44,   52,  -23,  208,  208, -911,   99},
};
// clang-format on

// The matrix of element(row, col), both counted from 0.
template <class Element>
M<double> tabulated(double rows, double cols, bool complex, Element element) {
    const std::optional<Shape> shape = matrix_shape(rows, cols);
    if (!shape) return x_M;
    return unwinding_refusals([&] {
        const M<double> result = make_array(*shape, complex);
        // The position runs down each column, so rows must stay the inner loop. The flag has to be
        // true if the result is to have imaginary parts.
        for (int col = 0, position = 0; col < result.cols(); ++col) {
            for (int row = 0; row < result.rows(); ++row) store_value(result, position++, element(row, col));
        }
        return result;
    });
}

template <class Element>
M<double> tabulated(double order, Element element) {
    return tabulated(order, order, false, element);
}

template <int order>
M<double> from_table(const double (&table)[order][order]) {
    return tabulated(order, [&](int row, int col) { return table[row][col]; });
}

M<double> zero_matrix(double order, bool complex = false) {
    return tabulated(order, order, complex, [](int, int) { return 0.0; });
}

// The closed form of the staircase that starts in the middle of the top row and climbs to the right.
int odd_magic_element(int n, int row, int col) {
    // The two remainders act as digits in base n. For n = 3 the top row is 8 1 6; its first
    // element is 3 * 2 + 1 + 1.
    return n * ((row + col + 1 + n / 2) % n) + (row + 2 * col + 1) % n + 1;
}

// Counts from 1 along the rows and takes the count from the other end where the two tests agree.
// For n = 4 the top row is 16 2 3 13.
int doubly_even_magic_element(int n, int row, int col) {
    const int counter = row * n + col + 1;
    return (row + 1) % 4 / 2 == (col + 1) % 4 / 2 ? n * n + 1 - counter : counter;
}

// Strachey's method: four odd squares, with some elements exchanged between the upper and the lower ones.
int singly_even_magic_element(int n, int row, int col) {
    constexpr int quadrant_rank[2][2] = {{0, 2}, {3, 1}};
    const int half = n / 2, k = half / 2;
    // In the middle row of each half the exchanged columns shift right by one. For n = 6, element
    // (0, 0) is exchanged: 8 from the odd square plus 3 * 9 makes 35.
    const bool on_the_left = row % half == k ? col >= 1 && col <= k : col < k;
    const bool exchanged = k > 0 && (on_the_left || col > n - k);
    return odd_magic_element(half, row % half, col % half) +
           quadrant_rank[(row >= half) != exchanged][col >= half] * half * half;
}

// Zero stays without a sign.
void negate(double& x) { x = 0 - x; }

// Going down column by column, the elements above and to the left are ready when needed. Order 3
// has the rows 1 1 1, 1 2 3 and 1 3 6.
void fill_symmetric_pascal(const M<double>& p) {
    for (int col = 1; col <= p.cols(); ++col) {
        for (int row = 1; row <= p.rows(); ++row) {
            *p.addr(row, col) = row == 1 || col == 1 ? 1 : *p.addr(row - 1, col) + *p.addr(row, col - 1);
        }
    }
}

// The binomial coefficients, with the even-numbered columns negative.
void fill_triangular_pascal(const M<double>& p) {
    // The matrix must start as zeros, since each diagonal element after the first reads the zero
    // above it: the second is 0 - 1 = -1. The third row becomes 1 -2 1.
    for (int col = 1; col <= p.cols(); ++col) {
        for (int row = col; row <= p.rows(); ++row) {
            *p.addr(row, col) = col == 1 ? 1 : *p.addr(row - 1, col) - *p.addr(row - 1, col - 1);
        }
    }
}

// The loop negates the corner (n, n) twice, so it keeps its sign. An even order needs all signs
// turned once more: order 2 gives the rows 0 -1 and 1 -1, whose cube is the identity.
M<double> pascal_cube_root(const M<double>& triangular) {
    M<double> p = rot90(triangular);
    const int n = p.rows();
    for (int k = 1; k <= n; ++k) {
        negate(*p.addr(k, n));
        negate(*p.addr(n, k));
    }
    if (n % 2 == 0) std::ranges::for_each(real_parts(p), negate);
    return p;
}

}  // namespace

M<double> cauchy(M<double> x) {
    if (x.size() != 1) return cauchy(x, x);
    return tabulated(rounded_size(x), [](int row, int col) { return 1.0 / (row + col + 2); });
}

M<double> cauchy(M<double> x, M<double> y) {
    return unwinding_refusals([&] {
        x.getfull();
        y.getfull();
        return tabulated(x.size(), y.size(), false, [&](int row, int col) { return 1 / (x.pr[row] + y.pr[col]); });
    });
}

// The coefficients 1 -6 11 -6 give a first row of 6 -11 6, with ones just below the diagonal. A
// single coefficient gives an empty matrix and no error.
M<double> compan(M<double> x) {
    if (x.length() < 2) return {};
    if (!isvector(x)) return fail("compan:x must be vector");
    x.getfull();
    const M<double> top = -rdivide(x(colon(2, x.size())), x(1));
    return tabulated(top.size(), top.size(), top.isc(),
                     [&](int row, int col) { return row == 0 ? stored_value(top, col) : Complex(row == col + 1); });
}

M<double> gallery(M<double> n) {
    const double order = rounded_size(n);
    return order == 3 ? from_table(gallery_3) : order == 5 ? from_table(gallery_5) : M<double>();
}

M<double> hadamard(M<double> n) {
    const double order = rounded_size(n);
    int exponent;
    // frexp yields the fraction 0.5 only for powers of two: 8 is 0.5 * 16, but 12 is 0.75 * 16.
    // Order 0 skips the test.
    if (order > 0 && std::frexp(order, &exponent) != 0.5) return fail("hadamard: %s not 2^N", n);
    return tabulated(order, [](unsigned row, unsigned col) { return std::popcount(row & col) % 2 ? -1.0 : 1.0; });
}

M<double> hankel(M<double> c) { return hankel(c, make_sparse(Shape(c.size(), 1), 0)); }

// The last element of c wins over the first of r, which is never read. With c = 1 2 3 and r = 3 4
// 5, element (2, 1) is 4.
M<double> hankel(M<double> c, M<double> r) {
    if (c.size() == 0 || r.size() == 0) return {};
    if (!isvector(c) || !isvector(r)) return fail("hankel: %s is not a vector", isvector(c) ? r : c);
    c.getfull();
    r.getfull();
    return tabulated(c.nnz, r.nnz, c.isc() || r.isc(), [&](int row, int col) {
        return row + col < c.nnz ? stored_value(c, row + col) : stored_value(r, row + col - c.nnz + 1);
    });
}

M<double> hilb(M<double> n) {
    return tabulated(rounded_size(n), [](int row, int col) { return 1.0 / (row + col + 1); });
}

// Every product is formed before its division, which then leaves no remainder.
M<double> invhilb(M<double> n) {
    M<double> h = zero_matrix(rounded_size(n));
    const double order = h.rows();
    const auto square = [](double x) { return x * x; };
    double p = order;
    for (int row = 1; row <= order; ++row) {
        if (row > 1) p = (square(order) - square(row - 1)) * p / square(row - 1);
        double r = square(p);
        for (int col = row; col <= order; ++col) {
            // Each element follows from the one to its left and is mirrored below the diagonal. In
            // order 2, r goes from 4 to (1 - 4) * 4 / 1 = -12, which over 2 gives -6.
            if (col > row) r = (square(col - 1) - square(order)) * r / square(col - 1);
            *h.addr(row, col) = *h.addr(col, row) = r / (row + col - 1);
        }
    }
    return h;
}

M<double> magic(M<double> n) {
    const int order = trunc_int_sat(rounded_size(n));
    const auto element = order % 2   ? odd_magic_element
                         : order % 4 ? singly_even_magic_element
                                     : doubly_even_magic_element;
    return tabulated(order, [&](int row, int col) { return element(order, row, col); });
}

M<double> pascalM(M<double> n) { return pascalM(n, zero_M); }

M<double> pascalM(M<double> n, M<double> k) {
    if (k.size() == 0) return {};
    const int kind = round_int(first_value(k));
    M<double> p = zero_matrix(rounded_size(n));
    kind == 0 ? fill_symmetric_pascal(p) : fill_triangular_pascal(p);
    return kind == 2 ? pascal_cube_root(p) : p;
}

M<double> rosser() { return from_table(rosser_matrix); }

M<double> toeplitz(M<double> r) {
    return unwinding_refusals([&] {
        const M<double> c = private_copy(r);
        // Starting at 1 leaves the diagonal value alone. The first column becomes the conjugate of
        // the row: 1, 2+3i gives 1, 2-3i. A real r has nothing to negate and gives a symmetric
        // matrix.
        for (int k = 1; c.pi && k < c.nnz; ++k) negate(c.pi[k]);
        return toeplitz(c, r);
    });
}

M<double> toeplitz(M<double> c, M<double> r) {
    return unwinding_refusals([&] {
        const M<double> column = as_full(c), row = as_full(r);
        // The column supplies the diagonal, so the first element of the row is never used.
        return tabulated(column.nnz, row.nnz, column.isc() || row.isc(),
                         [&](int i, int j) { return i >= j ? stored_value(column, i - j) : stored_value(row, j - i); });
    });
}

M<double> vander(M<double> c) {
    if (c.length() != c.size()) return fail(wrong_size);
    c.getfull();
    const int n = c.size();
    M<double> v = zero_matrix(n, c.isc());
    for (int col = 1; col <= v.cols(); ++col) {
        // The exponents fall from n - 1 to 0, so c = 2 3 gives the rows 2 1 and 3 1.
        const M<double> powers = dot_pow(c, n - col);
        std::ranges::copy(real_parts(powers), v.addr(1, col));
        if (v.pi) std::ranges::copy(imag_parts(powers), v.addi(1, col));
    }
    return v;
}

// Order 4 has the diagonal 1.5 0.5 0.5 1.5, with ones on both sides of it.
M<double> wilkinson(M<double> n) {
    const double order = rounded_size(n), middle = (order - 1) / 2;
    return tabulated(order,
                     [&](int row, int col) { return row == col ? std::fabs(row - middle) : std::abs(row - col) == 1; });
}

}  // namespace arraxis
