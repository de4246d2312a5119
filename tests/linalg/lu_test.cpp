/*
 * Tries lu, inv, rcond and det on the shared table of square matrices, on random patterns of zeros
 * and on small cases worked out by hand. Factors and inverses are judged by multiplying them back
 * with the independent arithmetic of the test helpers, in units of rounding error. Real operands
 * go through both full and sparse storage, which have to meet the same expectations, while complex
 * sparse ones are expected to be refused.
 */
#include <cmath>

#include "tests/linalg/matrices.h"

namespace {

using Lu = RuntimeTest;
using Inverse = RuntimeTest;

// The pivots are 3, 13/3 and 1/13, from rows 2, 3 and 1. Such a cycle is not its own inverse, so a
// permutation that came out transposed would be noticed.
Array cyclic_pivots() { return matrix({{1, 0, 0}, {3, 1, 0}, {2, 5, 1}}); }

// With two outputs the row exchanges are folded into l, so l * u gives a itself and l need not be
// triangular. With three they stand apart in p, and l * u gives p * a.
void expect_factored(const Array& a) {
    Array l, u, p;
    lu(a, i_o, l, u);
    EXPECT_LT(residual_ratio(product(l, u), a), passing_ratio);
    lu(a, i_o, l, u, p);
    EXPECT_LT(residual_ratio(product(l, u), product(p, a)), passing_ratio);
    EXPECT_TRUE(is_upper_triangular(u) && is_upper_triangular(adjoint(l)));
    // A permutation holds nothing but zeros and ones, so p' p is the identity without any
    // rounding.
    EXPECT_EQ(orthogonality_ratio(p), 0);
    for (const Array& factor : {l, u, p}) EXPECT_EQ(factor.issparse(), a.issparse());
}

TEST_F(Lu, FactorsEverySquareMatrix) {
    for (const auto& [name, a, rank] : square_test_matrices()) {
        SCOPED_TRACE(name);
        expect_factored(a);
        if (!a.isc()) expect_factored(sparse(a));
    }
}

TEST_F(Lu, FactorsEveryPatternOfZeros) {
    expect_factored(sparse(matrix({{2, 0, 1}, {0, 3, 0}, {1, 0, 4}})));
    for (int trial = 0; trial < 200; ++trial) {
        // Orders run from 1 to 29 and the aim is one to seven entries a column. As 29 and 7 have
        // no common factor, no pair of the two comes twice in 200 trials.
        const int order = 1 + trial % 29;
        const Array a = scattered_matrix(order, order, (1.0 + trial % 7) / order);
        expect_factored(sparse(a));
        // Many of these matrices are singular, so an error relative to the determinant would not
        // do. The power of the norm bounds the determinant from above and serves as the scale.
        EXPECT_NEAR(det(sparse(a))[1], det(a)[1], 1e-13 * std::pow(one_norm(a), order));
    }
}

TEST_F(Lu, AllPathsChooseTheSamePivots) {
    const Array real = cyclic_pivots();
    // The imaginary part sends the matrix down the complex path but is far too small to change a
    // pivot.
    for (const Array& a : {real, sparse(real), complex_array(real, scaled(1e-300, real))}) {
        Array l, u, p;
        lu(a, i_o, l, u, p);
        EXPECT_ARRAY_EQ(p, matrix({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}));
        EXPECT_ARRAY_NEAR(l, matrix({{1, 0, 0}, {2.0 / 3, 1, 0}, {1.0 / 3, -1.0 / 13, 1}}), 1e-15);
    }
}

TEST_F(Lu, OneOutputPacksTheNegatedMultipliers) {
    // The pivot is 3 and the multiplier 1/3, kept as -1/3 below the diagonal; 2 - 4/3 leaves 2/3
    // for u.
    EXPECT_ARRAY_NEAR(lu(sparse(matrix({{1, 2}, {3, 4}}))), matrix({{3, 4}, {-1.0 / 3, 2.0 / 3}}), 1e-15);
    // 3 + 3i is the pivot, as |re| + |im| counts and not the modulus.
    EXPECT_EQ(elements(lu(complex_array(matrix({{5, 1}, {3, 0}}), matrix({{0, 0}, {3, 0}}))))[0],
              std::complex(3.0, 3.0));
}

TEST_F(Lu, ChecksItsOperand) {
    // Starting from 1 shows that lu itself empties its outputs.
    Array l = 1, u = 1, p = 1;
    lu(nop_M, i_o, l, u, p);
    EXPECT_TRUE(isempty(l) && isempty(u) && isempty(p) && isempty(lu(nop_M)));
    lu(sparse(matrix({{1, NAN}, {0, 1}})), i_o, l, u);
    EXPECT_TRUE(u.issparse() && std::isnan(one_norm(u)));

    const Array wide = named("wide", counting({2, 3})), complex = sparse(random_matrix(2, 2, true));
    const std::string not_square = ": square matrix expected, but matrix wide has 2 rows and 3 columns";
    EXPECT_FAILS(lu(wide), "lu" + not_square);
    EXPECT_REPORTS(lu(wide, i_o, l, u), "lu" + not_square);
    EXPECT_FAILS(inv(wide), "inv" + not_square);
    EXPECT_FAILS(det(wide), "det" + not_square);
    EXPECT_FAILS(rcond(wide), "rcond" + not_square);
    EXPECT_REPORTS(lu(complex, i_o, l, u, p), "lu: Complex sparse not supported.");
    EXPECT_FAILS(det(complex), "lu: Complex sparse not supported.");
}

TEST_F(Inverse, InvertsAndEstimatesTheCondition) {
    for (const TestMatrix& matrix : square_test_matrices()) {
        SCOPED_TRACE(matrix.name);
        const Array& a = matrix.a;
        // A rank-deficient matrix has no inverse worth measuring, so its reciprocal condition need
        // only be down at rounding level.
        if (!matrix.has_full_rank()) {
            EXPECT_LT(rcond(a)[1], 1e-14);
            continue;
        }
        const double condition = one_norm(a) * one_norm(inv(a));
        // The error of a computed inverse grows with the condition, which therefore scales the
        // residual.
        EXPECT_LT(residual_ratio(product(inv(a), a), identity(a.rows()), condition), passing_ratio);
        EXPECT_LT(residual_ratio(product(a, inv(sparse(a))), identity(a.rows()), condition), passing_ratio);
        // The complex estimate measures by |re| + |im|.
        EXPECT_GT(rcond(a)[1] * condition, a.isc() ? 0.35 : 0.999);
        // The estimate of the inverse's norm tends to fall short, never far above the truth, so
        // rcond may come out too large; this bounds by how much.
        EXPECT_LT(rcond(a)[1] * condition, passing_ratio);
    }
}

TEST_F(Inverse, SpecialCases) {
    EXPECT_ARRAY_EQ(inv(4), 0.25);
    EXPECT_ARRAY_EQ(inv(0), INFINITY);
    EXPECT_ARRAY_EQ(inv(complex_array(0, 2)), complex_array(0, -0.5));
    EXPECT_ARRAY_EQ(inv(matrix({{1, 2}, {2, 4}})), matrix({{INFINITY, INFINITY}, {INFINITY, INFINITY}}));
    EXPECT_FALSE(std::isfinite(one_norm(inv(complex_array(matrix({{1, 1}, {2, 2}}), matrix({{1, 1}, {2, 2}}))))));
    EXPECT_TRUE(inv(sparse(identity(3))).issparse());
    EXPECT_TRUE(isempty(inv(nop_M)) && isempty(rcond(nop_M)));
    EXPECT_ARRAY_NEAR(rcond(sparse(identity(3))), 1, 1e-15);
    EXPECT_ARRAY_EQ(rcond(matrix({{0, 0}, {0, 0}})), 0);
}

TEST_F(Inverse, TheComplexEstimateSeesATinyLastPivot) {
    Array defective, values;
    // -1 is a double eigenvalue with a single eigenvector, beside the pair of plus and minus i
    // sqrt(2). Two computed eigenvectors therefore nearly coincide, and their complex matrix is
    // singular but for rounding.
    eig(matrix({{-1, 0, -2, 0}, {1, 0, 0, -1}, {0, 0, -1, 0}, {-1, 2, 0, 0}}), i_o, defective, values);
    EXPECT_LT(rcond(defective)[1], 1e-14);
}

TEST_F(Inverse, Determinants) {
    // The order of multiplication matters at the extremes: 0x1p600 squared overflows before
    // 0x1p-900 can bring it back to 0x1p300, and 1e200 squared times 0 would be NaN instead of 0.
    const std::pair<Array, double> cases[] = {{nop_M, 1},
                                              {matrix({{1, 2}, {3, 4}}), -2},
                                              {matrix({{0, 1}, {1, 0}}), -1},
                                              {matrix({{1, 2}, {2, 4}}), 0},
                                              {matrix({{0.5, 0}, {0, 0.5}}), 0.25},
                                              {matrix({{2, 0, 1}, {0, 3, 0}, {1, 0, 4}}), 21},
                                              {matrix({{1, 0}, {0, NAN}}), NAN},
                                              {matrix({{0x1p600, 0, 0}, {0, 0x1p600, 0}, {0, 0, 0x1p-900}}), 0x1p300},
                                              {matrix({{1e200, 0, 0}, {0, 1e200, 0}, {0, 0, 0}}), 0},
                                              {cyclic_pivots(), 1}};
    for (const auto& [a, determinant] : cases) {
        EXPECT_ARRAY_EQ(det(a), determinant);
        EXPECT_ARRAY_EQ(det(sparse(a)), determinant);
    }
    EXPECT_ARRAY_EQ(det(complex_array(matrix({{0, 0}, {0, 3}}), matrix({{2, 0}, {0, 0}}))), complex_array(0, 6));
    const Array a = random_matrix(9, 9, true), b = scaled(1e10, random_matrix(9, 9, true));
    EXPECT_ARRAY_NEAR(det(product(a, b)), product(det(a), det(b)), 1e-12);
    // The ones lie just above the diagonal, so the first column is empty. Stored in full, the
    // matrix would take 1.6e9 elements.
    EXPECT_ARRAY_EQ(det(banded_matrix(40000, 40000, {{1, 1}})), 0);
}

TEST_F(Inverse, TimingNeedsAPositiveOrder) {
    for (const Array& order : {nop_M, Array(0.4), Array(-3), NaN}) EXPECT_TRUE(isempty(dongarra(order)));
    EXPECT_FAILS(dongarra(Inf), "Out of memory!");
}

}  // namespace
