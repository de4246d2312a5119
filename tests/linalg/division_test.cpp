/*
 * Linear systems are solved by division from the left and from the right, with full, sparse,
 * complex, tall, wide and singular matrices. expect_solved() carries the accuracy tests: it checks
 * shape and storage of the solution, then picks the residual that suits the shape of the matrix.
 * Other tests compare small systems with solutions worked out by hand, or build the right side
 * from a known solution. The last ones fix the errors and messages for bad operands.
 */
#include <cmath>

#include "tests/linalg/matrices.h"

namespace {

using Division = RuntimeTest;

// Division from the right gives this message as well, since it is solved as a left division.
const char* const rows_differ = "mldivide: a,b does not have the same number of rows";

double solution_ratio(const Array& a, const Array& x, const Array& b) {
    return residual_ratio(product(a, x), b, one_norm(a) * one_norm(x));
}

// How far the residual is from being orthogonal to the columns of a.
double least_squares_ratio(const Array& a, const Array& x, const Array& b) {
    // Dividing by the norm keeps the scale of a from entering twice; a must not be zero.
    const Array unit_adjoint = scaled(1 / one_norm(a), adjoint(a));
    return residual_ratio(product(unit_adjoint, product(a, x)), product(unit_adjoint, b),
                          a.rows() * (one_norm(a) * one_norm(x) + one_norm(b)) / a.cols());
}

void expect_solved(const Array& a, const Array& b) {
    const Array x = mldivide(a, b);
    ASSERT_EQ(sizes(x), (std::vector{a.cols(), b.cols()}));
    // The solution is sparse exactly when the right side is, whatever the storage of a.
    EXPECT_EQ(x.issparse(), b.issparse());
    // With more rows than columns, a x cannot reach b in general, so the residual has to be
    // orthogonal to the columns instead of small.
    EXPECT_LT(a.rows() > a.cols() ? least_squares_ratio(a, x, b) : solution_ratio(a, x, b), passing_ratio);
}

TEST_F(Division, SolvesFullAndSparseSystems) {
    for (const TestMatrix& matrix : test_matrices()) {
        SCOPED_TRACE(matrix.name);
        // Matrices without full rank have no unique solution to measure; singular ones are tested
        // separately.
        if (!matrix.has_full_rank()) continue;
        for (const Array& a : {matrix.a, isscalar(matrix.a) ? matrix.a : sparse(matrix.a)}) {
            for (const bool complex : {false, true}) expect_solved(a, random_matrix(a.rows(), 19, complex));
            expect_solved(a, sparse(random_matrix(a.rows(), 2)));
        }
    }
}

TEST_F(Division, FromTheRightIsTheAdjointProblem) {
    const Array a = random_matrix(2, 5, true), b = random_matrix(5, 5, true);
    // b is square here, so x = a / b has to satisfy x b = a.
    EXPECT_ARRAY_NEAR(product(a / b, b), a, 1e-12);
    EXPECT_ARRAY_EQ(mrdivide(a, b), a / b);
    EXPECT_ARRAY_EQ(invdiv(b, adjoint(a)), mldivide(b, adjoint(a)));
}

TEST_F(Division, ScalarsDivideElementwise) {
    const Array v = row({4, 6});
    EXPECT_ARRAY_EQ(mldivide(2, v), row({2, 3}));
    EXPECT_ARRAY_EQ(v / 2, row({2, 3}));
    EXPECT_ARRAY_EQ(v(2) / v(1), 1.5);
    EXPECT_ARRAY_EQ(12 / v(2), 2);
    // An array of size 1x1x2 may divide a scalar element by element, 4 / 1 and 4 / 2, whereas a
    // 2x2 matrix with the scalar 1 is a mismatch of rows.
    EXPECT_ARRAY_EQ(mldivide(counting({1, 1, 2}), 4)(c_p), column({4, 2}));
}

TEST_F(Division, WideSystemsGetABasicSolution) {
    const Array a = matrix({{1, 0, 0}, {0, 1, 4}}), b = column({1, 8});
    // The full solver uses columns 1 and 3, where 4 is the larger entry, so the last unknown is 8
    // / 4 = 2. The sparse solver takes the leading square and finds {1, 8, 0}.
    EXPECT_ARRAY_EQ(mldivide(a, b), column({1, 0, 2}));
    EXPECT_ARRAY_EQ(mldivide(sparse(a), b), column({1, 8, 0}));
    // The leading square {{0, 1}, {0, 0}} is singular, so the sparse solver has to turn to columns
    // 2 and 3.
    EXPECT_ARRAY_NEAR(mldivide(sparse(matrix({{0, 1, 0}, {0, 0, 2}})), column({1, 4})), column({0, 1, 2}), 1e-14);
}

TEST_F(Division, WideSparseSystemsSurviveALeadingSquareThatOnlyRoundingKeepsRegular) {
    // The first four columns have determinant 0, but rounding can leave a tiny pivot in place of
    // the zero. A solution resting on that pivot would be far off, so the product is compared with
    // b.
    const Array a = matrix({{2, -2, -1, -1, 2}, {1, 1, 0, 2, 2}, {-1, -2, 0, 0, 0}, {0, -1, 0, 2, 1}});
    const Array b = column({0.7, 0.6, 0.8, 0.2});
    EXPECT_ARRAY_NEAR(product(a, mldivide(sparse(a), b)), b, 1e-12);
}

TEST_F(Division, LeavesItsOperandsAndTheirFlagsBehind) {
    const Array a = mask(matrix({{1, 1}, {0, 1}})), b = text_rows({"b", "a"});
    const Array x = mldivide(a, b);
    // Characters count as numbers: the second unknown is 'a' and the first is 'b' - 'a' = 1. The
    // result must not inherit the text flag of b, nor may b be overwritten.
    EXPECT_ARRAY_EQ(x, column({1, 'a'}));
    EXPECT_FALSE(x.isstr());
    EXPECT_EQ(text(b), "ba");
}

TEST_F(Division, SingularSystemsGiveNoFiniteAnswer) {
    // A full square singular matrix need only give something that is not finite; the cases below
    // must be NaN throughout.
    EXPECT_FALSE(std::isfinite(one_norm(mldivide(matrix({{1, 2}, {2, 4}}), column({1, 1})))));
    const Array singular[] = {matrix({{1, 0}, {1, 0}, {1, 0}}),
                              sparse(matrix({{1, 0}, {1, 0}, {1, 0}})),
                              sparse(matrix({{1, 0}, {0, 0}})),
                              sparse(matrix({{0, 0, 0}, {0, 0, 0}})),
                              sparse(complex_array(matrix({{1, 0}, {0, -1}}), matrix({{0, 1}, {1, 0}}))),
                              sparse(matrix({{1, NAN}, {0, 1}})),
                              sparse(matrix({{1, 0}, {INFINITY, 1}}))};
    for (const Array& a : singular) {
        const Array x = mldivide(a, counting({a.rows(), 2}));
        EXPECT_TRUE(is_all_nan(x));
        EXPECT_EQ(sizes(x), (std::vector{a.cols(), 2}));
    }
}

TEST_F(Division, SurvivesEveryPatternOfZeros) {
    for (int trial = 0; trial < 600; ++trial) {
        // Rows run from 2 to 38, and every third trial has its own number of columns, so tall,
        // wide and square patterns all occur.
        const int rows = 2 + trial % 37, cols = trial % 3 == 0 ? 2 + trial % 23 : rows;
        const Array a = scattered_matrix(rows, cols, (1.0 + trial % 7) / rows), b = random_matrix(rows, 1);
        const Array x = mldivide(sparse(a), b);
        ASSERT_EQ(x.size(), cols);
        // Accuracy is asked for only at full rank. Other patterns have to return with the right
        // size and without crashing.
        if (rank(a)[1] == std::min(rows, cols)) expect_solved(sparse(a), b);
    }
}

TEST_F(Division, LargeSparseSystemsStaySparse) {
    const std::complex<double> twist(-1, 0.5);
    // Stored in full, the first matrix would need 40000 * 40000 * 8 bytes, about 12.8 GB.
    const Array systems[] = {banded_matrix(40000, 40000, {{50, -1}, {1, -1}, {0, 4}, {-1, -1}, {-50, -1}}),
                             banded_matrix(30000, 30000, {{1, twist}, {0, 4}, {-1, twist}}),
                             banded_matrix(30000, 20000, {{0, 2}, {-1, 1}, {-10000, 0.5}})};
    for (const Array& a : systems) {
        const Array x = random_matrix(a.cols(), 1);
        // The right side is built from x, so even the system with more rows than columns has an
        // exact solution to compare with.
        EXPECT_ARRAY_NEAR(mldivide(a, a * x), x, 1e-9);
    }
}

TEST_F(Division, TheSparseSolverTakesAnyColumnOrder) {
    const Array a = matrix({{4, 1, 0}, {0, 3, 1}, {2, 0, 5}}), x = column({1, 2, 3});
    // Just the first and the fifth are permutations of the right size. The others repeat a row,
    // fill one column, are too small or are empty, and the solution must come out the same.
    const Array orders[] = {sparse(matrix({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}})),
                            sparse(matrix({{1, 1, 1}, {0, 0, 0}, {0, 0, 0}})),
                            sparse(matrix({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}})),
                            sparse(identity(2)),
                            identity(3),
                            nop_M};
    for (const Array& order : orders) EXPECT_ARRAY_NEAR(l_4113(a, sparse(product(a, x)), order), x, 1e-15);
    EXPECT_FAILS(l_4113(a, column({1, 2}), nop_M), rows_differ);
    EXPECT_FAILS(l_4113(named("a", counting({3, 2})), x, nop_M),
                 "mldivide: square matrix expected, but matrix a has 3 rows and 2 columns");
}

TEST_F(Division, ChecksItsOperands) {
    const Array a = identity(2), cube = named("cube", counting({2, 2, 2}));
    const char* const not_2d = "mldivide: 2-d matrix expected, but matrix cube has 3 dimensions";
    // An empty operand gives an empty result before the rows are compared, so there is no mismatch
    // here.
    EXPECT_TRUE(isempty(mldivide(a, nop_M)) && isempty(mldivide(nop_M, a)) && isempty(a / nop_M));
    EXPECT_FAILS(mldivide(a, 1), rows_differ);
    EXPECT_FAILS(row({1, 2, 3}) / a, rows_differ);
    EXPECT_FAILS(mldivide(cube, a), not_2d);
    EXPECT_FAILS(mldivide(a, cube), not_2d);
    // The solution would have 50000 x 50000 elements, which is 20 GB and more than a 32-bit int
    // can count.
    EXPECT_FAILS(mldivide(counting({1, 50000}), counting({1, 50000})), "Out of memory!");
    EXPECT_FAILS(mldivide(spzeros(1e9, 2), spzeros(1e9, 1)), "Out of memory!");
    // Here the error is reported and x_Mp comes back in place of a quotient.
    EXPECT_TRUE((cube / a).issamename(x_Mp));
    EXPECT_EQ(take_errors().size(), 1u);
}

}  // namespace
