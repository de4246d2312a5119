/*
 * Factors r with r' r = a are checked by multiplying them back and bounding the scaled residual.
 * positive_definite() turns arbitrary test matrices into valid operands. The later tests cover
 * what chol reads, what it returns when a pivot fails, and how errors depend on the number of
 * outputs.
 */
#include <cmath>

#include "tests/linalg/matrices.h"

namespace {

using Cholesky = RuntimeTest;

// a' a, made safely positive definite and with a diagonal that is exactly real.
Array positive_definite(const Array& a) {
    const Array gram = product(adjoint(a), a);
    // Subtracting a negative multiple of the identity raises the diagonal slightly, which keeps
    // the matrix definite where a lacks full rank.
    const Array shifted = difference(gram, scaled(-1e-12 * one_norm(gram), identity(a.cols())));
    // The mean of the matrix and its adjoint; on the diagonal a number meets its conjugate, so the
    // imaginary parts cancel exactly.
    return scaled(0.5, difference(shifted, scaled(-1, adjoint(shifted))));
}

TEST_F(Cholesky, FactorsPositiveDefiniteMatrices) {
    for (const TestMatrix& matrix : test_matrices()) {
        SCOPED_TRACE(matrix.name);
        const Array a = positive_definite(matrix.a);
        Array r, p;
        chol(sparse(a), i_o, r, p);
        EXPECT_ARRAY_EQ(p, 0);
        // Sparse and full operands must give identical factors, not merely close ones.
        EXPECT_ARRAY_EQ(chol(a), r);
        EXPECT_TRUE(is_upper_triangular(r));
        EXPECT_LT(residual_ratio(product(adjoint(r), r), a), passing_ratio);
    }
}

TEST_F(Cholesky, FactorsLargeMatrices) {
    for (const TestMatrix& matrix : large_test_matrices()) {
        SCOPED_TRACE(matrix.name);
        const Array a = positive_definite(matrix.a);
        const Array r = chol(a);
        EXPECT_TRUE(is_upper_triangular(r));
        EXPECT_LT(residual_ratio(product(adjoint(r), r), a), passing_ratio);
    }
}

TEST_F(Cholesky, ReadsOnlyTheUpperTriangle) {
    // The NaN lies below the diagonal and must not matter. The last pivot is 3 - 1 * 1 = 2, hence
    // the root of 2.
    EXPECT_ARRAY_EQ(chol(matrix({{4, 2}, {NAN, 3}})), matrix({{2, 1}, {0, std::sqrt(2)}}));
}

TEST_F(Cholesky, TwoOutputsGiveTheLeadingBlock) {
    // p is the column where the factorization stops, or 0 on success, and r covers the p - 1
    // columns before it. For {{1, 2}, {2, 1}} the second pivot is 1 - 4 = -3, so p is 2 and r is
    // 1. A NaN pivot stops it too, and so does an imaginary part of 1e-300 on the diagonal.
    const struct {
        Array a, r;
        double p;
    } cases[] = {{matrix({{1, 2}, {2, 1}}), 1, 2},
                 {matrix({{-1, 0}, {0, 1}}), nop_M, 1},
                 {matrix({{4, 2, 1}, {2, 2, 1}, {1, 1, NAN}}), matrix({{2, 1}, {0, 1}}), 3},
                 {complex_array(identity(2), matrix({{0, 0}, {0, 1e-300}})), 1, 2}};
    for (const auto& expected : cases) {
        Array r, p;
        chol(expected.a, i_o, r, p);
        EXPECT_ARRAY_EQ(r, expected.r);
        EXPECT_ARRAY_EQ(p, expected.p);
    }
}

TEST_F(Cholesky, ChecksItsOperand) {
    EXPECT_FAILS(chol(named("A", matrix({{1, 2}, {2, 1}}))), "cholesky: A matrix not positive definite");
    EXPECT_FAILS(chol(-2), "cholesky: =-2 matrix not positive definite");
    // Both outputs start with a value, so that finding them empty shows that the failed call has
    // cleared them.
    Array r = 1, p = 1;
    EXPECT_REPORTS(chol(named("v", row({1, 2})), i_o, r, p),
                   "chol: square matrix expected, but matrix v has 1 rows and 2 columns");
    EXPECT_TRUE(isempty(r) && isempty(p) && isempty(chol(nop_M)));
}

}  // namespace
