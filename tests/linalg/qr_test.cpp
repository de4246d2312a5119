/*
 * Checks QR factorisation and what is built on it: updates that drop or add a column, plane
 * rotations, and angles between subspaces. Many tests end in expect_factors, which judges the
 * factors by their product, their orthogonality and their shape, so few expected values are
 * written out. Results arrive through the arguments after i_o, and several calls pass the same
 * arrays as operands and results, so that overwriting an operand too early would show.
 */
#include <cmath>
#include <numbers>

#include "tests/linalg/matrices.h"

namespace {

using Qr = RuntimeTest;

void expect_factors(const Array& q, const Array& r, const Array& a) {
    EXPECT_LT(residual_ratio(product(q, r), a), passing_ratio);
    EXPECT_LT(orthogonality_ratio(q), passing_ratio);
    EXPECT_TRUE(is_upper_triangular(r));
}

// The elements are stored by columns, so a step of rows + 1 walks down the diagonal: with 3 rows
// it visits 0, 4 and 8. The slack of 1e-14 times the first entry lets equal pivots differ by
// rounding.
bool has_falling_diagonal(const Array& r) {
    const auto values = elements(r);
    const int step = r.rows() + 1;
    for (int k = 1; k < std::min(r.rows(), r.cols()); ++k) {
        if (std::abs(values[k * step]) > std::abs(values[(k - 1) * step]) + 1e-14 * std::abs(values[0])) return false;
    }
    return true;
}

TEST_F(Qr, FactorsEveryMatrix) {
    for (const auto& [name, a, rank] : test_matrices()) {
        SCOPED_TRACE(name);
        Array q, r;
        qr(a, i_o, q, r);
        expect_factors(q, r, a);
        EXPECT_EQ(q.cols(), a.rows());
        // The extra argument before i_o asks for the economy size: a 5 by 3 matrix gives a Q of 3
        // columns instead of 5.
        qr(sparse(a), TM("x"), i_o, q, r);
        expect_factors(q, r, a);
        EXPECT_EQ(q.cols(), std::min(a.rows(), a.cols()));
        EXPECT_ARRAY_EQ(qr(a, 0), q);
    }
}

TEST_F(Qr, FactorsLargeMatrices) {
    for (const auto& [name, a, rank] : large_test_matrices()) {
        SCOPED_TRACE(name);
        Array q, r, e;
        qr(a, i_o, q, r);
        expect_factors(q, r, a);
        qr(a, 0, i_o, q, r, e);
        expect_factors(q, r, a(c_p, e));
        EXPECT_TRUE(has_falling_diagonal(r));
    }
}

TEST_F(Qr, PivotsTheColumns) {
    for (const auto& [name, a, rank] : test_matrices()) {
        SCOPED_TRACE(name);
        Array q, r, e;
        // Without the 0, e is a permutation matrix that multiplies a; with it, e is a row of
        // column numbers that indexes a.
        qr(a, i_o, q, r, e);
        expect_factors(q, r, product(a, e));
        EXPECT_TRUE(has_falling_diagonal(r));
        qr(a, 0, i_o, q, r, e);
        expect_factors(q, r, a(c_p, e));
        EXPECT_EQ(e.rows(), 1);
    }
}

TEST_F(Qr, KeepsItsSigns) {
    Array q, r, e;
    // The first column is reflected even though it is already in place, giving -1, while the last
    // has no row below it and keeps +1. Equal norms leave the columns in their order.
    qr(identity(2), 0, i_o, q, r, e);
    EXPECT_ARRAY_EQ(r, matrix({{-1, 0}, {0, 1}}));
    EXPECT_ARRAY_EQ(e, row({1, 2}));
    // -5 is the new diagonal entry, the norm with its sign opposed to that of 3; 0.8 = 4 / 5
    // belongs to the stored reflection.
    EXPECT_ARRAY_NEAR(qr(column({3, 4})), column({-5, 0.8}), 1e-15);
    qr(complex_array(column({0, 4}), column({3, 0})), i_o, q, r);
    EXPECT_ARRAY_NEAR(r, complex_array(column({0, 0}), column({-5, 0})), 1e-15);
}

TEST_F(Qr, ChecksItsOperand) {
    const Array cube = named("cube", counting({2, 2, 2})), long_column = counting({100000, 1});
    const char* const not_2d = "qr: 2-d matrix expected, but matrix cube has 3 dimensions";
    Array q = 1, r = 1, e = 1;
    EXPECT_FAILS(qr(cube), not_2d);
    EXPECT_REPORTS(qr(cube, i_o, q, r, e), not_2d);
    EXPECT_TRUE(isempty(q) && isempty(r) && isempty(e) && isempty(qr(nop_M)) && isempty(qr(nop_M, 0)));
    EXPECT_REPORTS(qr(long_column, i_o, q, r), "Out of memory!");
    EXPECT_EQ(sizes(qr(long_column, 0)), sizes(long_column));
    qr(matrix({{NAN, 1}, {INFINITY, 1}}), i_o, q, r, e);
    EXPECT_TRUE(std::isnan(one_norm(r)));
}

TEST_F(Qr, UpdatesFollowTheColumns) {
    for (const auto& [name, a, rank] : test_matrices()) {
        if (a.length() > 9 || a.cols() == 1) continue;
        for (int place = 1; place <= a.cols(); ++place) {
            SCOPED_TRACE(name + ", column " + std::to_string(place));
            Array without = a, q, r;
            without(c_p, Array(place)) = nop_M;
            qr(a, i_o, q, r);
            qrdelete(q, r, place, i_o, q, r);
            expect_factors(q, r, without);
            qrinsert(q, r, place, a(c_p, Array(place)), i_o, q, r);
            expect_factors(q, r, a);
            // Economy factors of a tall matrix have a Q that is not square, so the insertion must
            // also supply the part of the new column that lies outside the span of Q.
            qr(without, 0, i_o, q, r);
            qrinsert(q, r, place, a(c_p, Array(place)), i_o, q, r);
            expect_factors(q, r, a);
        }
    }
}

TEST_F(Qr, InsertionStartsFromNothingAndMixesRealWithComplex) {
    const Array first = column({3, 4, 0}), second = random_matrix(3, 1, true);
    Array q, r;
    qrinsert(q, r, 1, first, i_o, q, r);
    qrinsert(q, r, 1, second, i_o, q, r);
    expect_factors(q, r, (BR(second), first));
}

TEST_F(Qr, UpdatesStopAtTheFirstError) {
    const Array square = identity(3), x = column({1, 2, 3});
    Array q, r;
    // The update runs while the argument is evaluated, so its errors and results are there when
    // the body starts. Setting q and r to 1 afterwards makes the next call prove that it empties
    // them.
    const auto expect_one_error = [&](const Array&) {
        EXPECT_EQ(take_errors().size(), 1u);
        EXPECT_TRUE(isempty(q) && isempty(r));
        q = r = 1;
    };
    for (const Array& place : {Array(0.5), Array(-1e9), NaN, Inf, nop_M}) {
        expect_one_error(qrdelete(square, square, place, i_o, q, r));
        expect_one_error(qrinsert(square, square, place, x, i_o, q, r));
    }
    expect_one_error(qrdelete(square, square, row({1, 4}), i_o, q, r));
    expect_one_error(qrdelete(identity(2), square, 1, i_o, q, r));
    expect_one_error(qrinsert(square, square, 1, column({1, 2}), i_o, q, r));
    expect_one_error(qrinsert(square, identity(2), 1, x, i_o, q, r));
    expect_one_error(planerot(1, i_o, q, r));
    expect_one_error(planerot(row({1, 2}), i_o, q, r));
}

TEST_F(Qr, RotationsZeroTheSecondElement) {
    // Squares of 1e200 overflow and those of 1e-200 vanish, so a norm taken without scaling would
    // fail here.
    for (const double size : {1.0, 1e200, 1e-200}) {
        for (const bool complex : {false, true}) {
            const Array x = scaled(size, random_matrix(2, 1, complex));
            Array g = x, y;
            planerot(g, i_o, g, y);
            // planerot gives g with g * x = y, hence x = g' * y. That is the relation A = QR
            // again, and a triangular y means that its second element is zero.
            expect_factors(adjoint(g), y, x);
            g = givens(x(1), x(2));
            EXPECT_LT(orthogonality_ratio(g), passing_ratio);
            EXPECT_LT(std::abs(elements(product(g, x))[1]), 1e-15 * size);
        }
    }
    Array c = 3, s = 4;
    givens(c, s, i_o, c, s);
    EXPECT_ARRAY_EQ((BR(c), s), row({0.6, 0.8}));
    EXPECT_ARRAY_EQ(givens(0, 5), matrix({{0, 1}, {-1, 0}}));
    c = column({-2, 0});
    planerot(c, i_o, c, s);
    EXPECT_ARRAY_EQ((BR(c), s), matrix({{1, 0, -2}, {0, 1, 0}}));
}

TEST_F(Qr, AnglesBetweenSubspaces) {
    const Array twisted = complex_array(column({1, 0}), column({0, 1}));
    EXPECT_ARRAY_NEAR(subspace(column({1, 0}), column({0, 1})), std::numbers::pi / 2, 1e-15);
    EXPECT_ARRAY_NEAR(subspace(column({1, 0, 0}), matrix({{1, 0}, {1, 0}, {0, 1}})), std::numbers::pi / 4, 1e-15);
    // (1, i) times itself without conjugation is 1 - 1 = 0, which would report a right angle
    // instead of zero.
    EXPECT_ARRAY_NEAR(subspace(twisted, twisted), 0, 1e-15);
    EXPECT_ARRAY_EQ(subspace(twisted, column({NAN, 1})), NAN);
    EXPECT_FAILS(subspace(twisted, column({1, 1, 1})), "subspace: arguments must have same number of rows.");
    EXPECT_FAILS(subspace(twisted, named("b", counting({2, 1, 2}))),
                 "qr: 2-d matrix expected, but matrix b has 3 dimensions");
}

// A line tilted by atan(t) from the plane or the axis it leans on, in either order and in either field.
TEST_F(Qr, SmallAnglesKeepTheirDigits) {
    const Array plane = matrix({{1, 0}, {0, 1}, {0, 0}});
    for (const double t : {1e-10, 1e-5, 1e-3, 0.5, 2.0}) {
        SCOPED_TRACE(t);
        const struct {
            Array a, b;
        } cases[] = {
            {column({1, 0, 0}), column({1, t, 0})},
            {column({1, t, 0}), column({1, 0, 0})},
            {plane, column({1, 0, t})},
            {column({0, 1, t}), plane},
            {complex_array(column({1, 0, 0}), column({0, 0, 0})), complex_array(column({0, 0, 0}), column({1, t, 0}))},
        };
        // The tolerance is relative. For t = 1e-10 the cosine is 1 - 5e-21, which rounds to 1, so
        // an angle taken from the cosine alone would be 0.
        for (const auto& [a, b] : cases) EXPECT_NEAR(subspace(a, b)[1], std::atan(t), 4e-16 * std::atan(t));
    }
}

}  // namespace
