/*
 * Checks the forms a square matrix takes under a change of basis (Hessenberg, Schur, balanced and
 * real block form) by multiplying the factors back together. Small matrices with known answers fix
 * signs and order, and the last test sets out what refused operands leave in the outputs.
 */
#include <cmath>

#include "tests/linalg/eigen_matrices.h"

namespace {

using SimilarForms = RuntimeTest;

// subdiagonals counts the diagonals below the main one that may be nonzero: 1 for a Hessenberg
// form, 0 for a Schur form, which rules out 2 by 2 blocks even when a is real.
void expect_unitary_similarity(const Array& a, const Array& basis, const Array& form, int subdiagonals) {
    EXPECT_TRUE(is_upper_triangular(form, subdiagonals));
    EXPECT_LT(orthogonality_ratio(basis), passing_ratio);
    EXPECT_LT(residual_ratio(product(basis, form, adjoint(basis)), a), passing_ratio);
}

TEST_F(SimilarForms, HessenbergAndSchurFormsReproduceTheMatrix) {
    for (const auto& [name, a, rank] : eigen_test_matrices()) {
        SCOPED_TRACE(name);
        Array basis, form;
        hess(a, i_o, basis, form);
        expect_unitary_similarity(a, basis, form, 1);
        EXPECT_EQ(form.isc(), a.isc());
        schur(a, i_o, basis, form);
        expect_unitary_similarity(a, basis, form, 0);
    }
}

TEST_F(SimilarForms, KnownForms) {
    EXPECT_ARRAY_NEAR(hess(matrix({{1, 2, 3}, {3, 5, 6}, {4, 8, 10}})),
                      matrix({{1, -3.6, 0.2}, {-5, 14.92, 0.56}, {0, -1.44, 0.08}}), 1e-14);
    const Array triangle = matrix({{1, 2, 3}, {0, 4, 5}, {0, 0, 6}});
    EXPECT_ARRAY_EQ(schur(sparse(triangle)), triangle);
    EXPECT_FALSE(schur(matrix({{2, 1}, {1, 2}})).isc());
}

TEST_F(SimilarForms, BalancingIsExact) {
    Array t, b;
    // T = diag(1024, 1) turns 1024 into 1024 * 1 / 1024 = 1 and 1 / 1024 into 1. Powers of two
    // scale without rounding, which is why the comparisons here need no tolerance.
    balance(matrix({{1, 1024}, {1.0 / 1024, 1}}), i_o, t, b);
    EXPECT_ARRAY_EQ(t, matrix({{1024, 0}, {0, 1}}));
    EXPECT_ARRAY_EQ(b, matrix({{1, 1}, {1, 1}}));
    // Swapping both the rows and the columns is enough to make this one triangular.
    EXPECT_ARRAY_EQ(balance(matrix({{1, 0}, {2, 3}})), matrix({{3, 2}, {0, 1}}));
    const Array wild = matrix({{1, INFINITY, 2}, {3, 4, NAN}, {5, 6, 7}});
    EXPECT_ARRAY_EQ(balance(wild), wild);

    for (const auto& [name, a, rank] : eigen_test_matrices()) {
        balance(a, i_o, t, b);
        EXPECT_ARRAY_EQ(product(t, b), product(a, t)) << name;
    }
}

TEST_F(SimilarForms, RealSchurFormBecomesTriangular) {
    // Two real 2 by 2 blocks with complex eigenvalues, and between them an entry of 1e-30 that is
    // negligible beside 2 and 4.
    const Array blocks =
        matrix({{1, 2, 3, 4, 5}, {-3, 1, 6, 7, 8}, {0, 0, 2, 9, 1}, {0, 0, 1e-30, 4, -1}, {0, 0, 0, 5, 4}});
    for (const Array& a : {blocks, scaled(1e-17, blocks), scaled(1e200, blocks), random_matrix(2, 2, true)}) {
        Array u = identity(a.rows()), t = a;
        rsf2csf(u, t, i_o, u, t);
        expect_unitary_similarity(a, u, t, 0);
    }
    Array u, t;
    rsf2csf(identity(2), matrix({{1, 2}, {-3, 1}}), i_o, u, t);
    // The eigenvalues are 1 + i sqrt(6) and 1 - i sqrt(6), since 2 * 3 = 6, with the positive
    // imaginary part first.
    EXPECT_ARRAY_NEAR(diag(t), complex_array(column({1, 1}), scaled(std::sqrt(6), column({1, -1}))), 1e-15);
}

TEST_F(SimilarForms, ConjugatePairsBecomeRealBlocks) {
    const Array a = random_matrix(9, 9);
    Array v, d;
    eig(a, i_o, v, d);
    ASSERT_TRUE(d.isc());
    cdf2rdf(v, d, i_o, v, d);
    EXPECT_FALSE(v.isc() || d.isc());
    EXPECT_LT(residual_ratio(product(v, d), product(a, v)), passing_ratio);

    cdf2rdf(identity(2), diag(complex_array(row({4, 4}), row({5, -5}))), i_o, v, d);
    EXPECT_ARRAY_EQ(d, matrix({{4, 5}, {-5, 4}}));
}

TEST_F(SimilarForms, BadArguments) {
    const Array a = named("a", counting({2, 3}));
    const std::string not_square = ": square matrix expected, but matrix a has 2 rows and 3 columns";
    EXPECT_FAILS(hess(a), "eig" + not_square);
    EXPECT_FAILS(schur(a), "eig" + not_square);
    EXPECT_FAILS(balance(a), "balance" + not_square);
    EXPECT_TRUE(isempty(hess(nop_M)) && isempty(schur(nop_M)) && isempty(balance(nop_M)));

    Array first = 7, second = 8;
    EXPECT_FAILS(rsf2csf(identity(2), a, i_o, first, second), "rsf2csf" + not_square);
    EXPECT_FAILS(rsf2csf(identity(3), identity(2), i_o, first, second), "rsf2csf: U and T must be of same size.");
    // A refusal by rsf2csf leaves its outputs as they were, whereas cdf2rdf below empties them.
    EXPECT_TRUE(arrays_agree(first, 7) && arrays_agree(second, 8));
    EXPECT_FAILS(cdf2rdf(identity(2), diag(complex_array(row({1, 2}), row({0, 1}))), i_o, first, second),
                 "cdf2rdf: complex eigenvalues must come in pairs.");
    EXPECT_TRUE(isempty(first) && isempty(second));
}

}  // namespace
