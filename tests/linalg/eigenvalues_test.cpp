/*
 * Checks eigenvalues, eigenvectors, their condition numbers and the generalized problem for two
 * matrices. Most tests run over a table of matrices and bound the residual of the defining
 * equation relative to the norms involved, which needs no known answer. Small matrices with exact
 * results fix what residuals leave open: order, signs, and behaviour on extreme, non-finite, empty
 * or ill-shaped input. The tests of pairs share one helper that checks the triangular forms first
 * and then the vectors.
 */
#include <algorithm>
#include <cmath>

#include "tests/linalg/eigen_matrices.h"

namespace {

using Eigenvalues = RuntimeTest;
using Pencils = RuntimeTest;

const double half_root = std::sqrt(0.5);

// The diagonal of v'v holds the squared lengths of the columns.
void expect_unit_columns(const Array& v) {
    EXPECT_ARRAY_NEAR(diag(product(adjoint(v), v)), column(std::vector<double>(v.cols(), 1)), 1e-14);
}

TEST_F(Eigenvalues, VectorsHaveSmallResiduals) {
    for (const auto& [name, a, rank] : eigen_test_matrices()) {
        SCOPED_TRACE(name);
        Array v, d;
        eig(a, TM("nobalance"), i_o, v, d);
        EXPECT_LT(residual_ratio(product(a, v), product(v, d), one_norm(a) * one_norm(v)), passing_ratio);
        expect_unit_columns(v);
        // Balancing solves a rescaled matrix, and an error small beside that one need not be small
        // beside a graded original.
        if (!name.starts_with("graded")) {
            eig(a, i_o, v, d);
            EXPECT_LT(residual_ratio(product(a, v), product(v, d), one_norm(a) * one_norm(v)), passing_ratio);
        }
    }
}

TEST_F(Eigenvalues, VectorsOfLargeMatricesHaveSmallResiduals) {
    for (const auto& [name, a, rank] : large_test_matrices()) {
        SCOPED_TRACE(name);
        Array v, d;
        eig(a, i_o, v, d);
        const auto vectors = elements(v), values = elements(d);
        const int n = a.rows();
        // Forms v d by scaling columns, which spares a full matrix product; values[col + col * n]
        // is the diagonal element of d.
        const Array scaled_vectors =
            tabulate(n, n, true, [&](int row, int col) { return vectors[row + col * n] * values[col + col * n]; });
        EXPECT_LT(residual_ratio(product(a, v), scaled_vectors, one_norm(a) * one_norm(v)), passing_ratio);
    }
}

TEST_F(Eigenvalues, AgreeWithLapackAsSets) {
    for (const auto& [name, a, rank] : eigen_test_matrices()) {
        // A k-fold defective eigenvalue moves by about the k-th root of a perturbation: for a
        // fourfold one, 1e-16 becomes 1e-4.
        const double tolerance = name.starts_with("defective") ? 1e-3 : 1e-11;
        // The comparison admits equality because both sides are 0 for the zero matrix.
        EXPECT_LE(distance_as_sets(eig(a), lapack_eigenvalues(a)), tolerance * one_norm(a)) << name;
    }
}

TEST_F(Eigenvalues, OfAHermitianMatrixAscendAndHaveOrthogonalVectors) {
    for (const auto& [name, a, rank] : eigen_test_matrices()) {
        if (!ishermitian(a)) continue;
        SCOPED_TRACE(name);
        Array v, d;
        eig(a, i_o, v, d);
        const Array values = eig(a);
        // Eigenvalues must come back as a real array even for a complex matrix, so looking at pr
        // alone is enough for the sorting check.
        EXPECT_FALSE(values.isc());
        EXPECT_EQ(v.isc(), a.isc());
        EXPECT_TRUE(std::is_sorted(values.pr, values.pr + values.size()));
        EXPECT_LT(orthogonality_ratio(v), passing_ratio);
    }
}

TEST_F(Eigenvalues, OfLargeHermitianMatricesHaveSmallResiduals) {
    for (const auto& [name, root, rank] : large_test_matrices()) {
        SCOPED_TRACE(name);
        const Array a = difference(root, scaled(-1, adjoint(root)));
        Array v, d;
        eig(a, i_o, v, d);
        // Asked for without vectors, the values must match those found with them, up to rounding.
        const Array values = eig(a);
        EXPECT_TRUE(std::is_sorted(values.pr, values.pr + values.size()));
        EXPECT_LT(residual_ratio(values, diag(d)), passing_ratio);
        EXPECT_LT(residual_ratio(product(a, v), product(v, d), one_norm(a) * one_norm(v)), passing_ratio);
        EXPECT_LT(orthogonality_ratio(v), passing_ratio);
    }
}

TEST_F(Eigenvalues, KeepTheirOrderAndTheSignsOfTheirVectors) {
    Array v, d;
    eig(matrix({{1, 2}, {3, 4}}), i_o, v, d);
    EXPECT_ARRAY_NEAR(d, matrix({{-0.3722813232690143, 0}, {0, 5.372281323269014}}), 1e-14);
    // The expected vectors have eight decimals, hence the wider tolerance.
    EXPECT_ARRAY_NEAR(v, matrix({{-0.82456484, -0.41597356}, {0.56576746, -0.90937671}}), 1e-8);
    EXPECT_FALSE(v.isc() || d.isc());

    eig(matrix({{0, 1}, {-1, 0}}), i_o, v, d);
    // Of a conjugate pair, the eigenvalue with positive imaginary part comes first.
    EXPECT_ARRAY_EQ(diag(d), complex_array(column({0, 0}), column({1, -1})));
    EXPECT_ARRAY_NEAR(v, scaled(half_root, complex_array(matrix({{1, 1}, {0, 0}}), matrix({{0, 0}, {1, -1}}))), 1e-15);

    eig(matrix({{1, 1}, {0, 1}}), i_o, v, d);
    // This matrix has one eigenvector direction; the second column repeats it with the opposite
    // sign.
    EXPECT_ARRAY_NEAR(v, matrix({{1, -1}, {0, 0}}), 1e-15);
    // Unsymmetric triangular input keeps the order of its diagonal, here 3 before 1, rather than
    // ascending.
    EXPECT_ARRAY_EQ(eig(sparse(matrix({{3, 2}, {0, 1}}))), column({3, 1}));
}

TEST_F(Eigenvalues, SurviveExtremeScaling) {
    const Array a = matrix({{1, 2}, {3, 4}});
    // Products of two elements of the scaled matrix are near 1e-400 and would underflow to zero.
    EXPECT_ARRAY_NEAR(scaled(1e200, eig(scaled(1e-200, a))), eig(a), 1e-14);
    EXPECT_ARRAY_EQ(eig(matrix({{1e200, 1}, {0, 1e-200}})), column({1e200, 1e-200}));
    // Unlike the triangle before it, this matrix is symmetric, so its eigenvalues ascend.
    EXPECT_ARRAY_EQ(eig(matrix({{1e300, 0}, {0, 1e-300}})), column({1e-300, 1e300}));
    // A subdiagonal negligible beside the diagonal still carries the small eigenvalue -1 - 1e-300.
    EXPECT_ARRAY_EQ(eig(matrix({{-1e300, -1e300}, {1, 0}})), column({-1e300, -1}));

    Array v, d;
    // The off-diagonal elements multiply to 1, so the eigenvalues are 1 - 1 and 1 + 1, although
    // 1e180 squared overflows.
    eig(matrix({{1, 1e180}, {1e-180, 1}}), i_o, v, d);
    EXPECT_LT(distance_as_sets(diag(d), column({0, 2})), 1e-15);
    expect_unit_columns(v);
}

TEST_F(Eigenvalues, OfANonFiniteMatrixAreNaN) {
    for (const Array& a : {matrix({{1, NAN}, {2, 1}}), matrix({{1, 2}, {2, INFINITY}}),
                           complex_array(identity(2), matrix({{0, NAN}, {0, 0}}))}) {
        Array v, d, s;
        EXPECT_ARRAY_EQ(eig(a), column({NAN, NAN}));
        condeig(a, i_o, v, d, s);
        EXPECT_TRUE(is_all_nan(v) && is_all_nan(d) && is_all_nan(s));
        schur(a, i_o, v, d);
        EXPECT_TRUE(is_all_nan(v) && is_all_nan(d));
    }
    EXPECT_ARRAY_EQ(eig(Inf), Inf);
}

TEST_F(Eigenvalues, NeedASquareMatrix) {
    const Array a = named("a", counting({2, 3}));
    const std::string message = "eig: square matrix expected, but matrix a has 2 rows and 3 columns";
    // Starting from 1 shows that the failing call itself empties the outputs.
    Array v = 1, d = 1, s = 1;
    EXPECT_FAILS(eig(a), message);
    EXPECT_FAILS(condeig(a), message);
    EXPECT_REPORTS(condeig(a, i_o, v, d, s), message);
    EXPECT_TRUE(isempty(v) && isempty(d) && isempty(s));
    EXPECT_TRUE(isempty(eig(nop_M)) && isempty(condeig(nop_M)));
}

TEST_F(Eigenvalues, ConditionNumbers) {
    // A normal matrix has orthogonal eigenvectors, so its condition numbers are 1.
    EXPECT_ARRAY_NEAR(condeig(matrix({{0, 1}, {-1, 0}})), column({1, 1}), 1e-14);
    Array v, d, s;
    condeig(matrix({{1, 24, 0}, {0, 8, 0}, {0, 0, 3}}), i_o, v, d, s);
    EXPECT_ARRAY_EQ(diag(d), column({1, 8, 3}));
    // For eigenvalue 1 the right vector is (1, 0, 0) and the left one (7, -24, 0), of length 25;
    // their cosine is 7/25 and the condition number its reciprocal.
    EXPECT_ARRAY_NEAR(s, column({25.0 / 7, 25.0 / 7, 1}), 1e-14);
}

void expect_solved(const Array& a, const Array& b) {
    Array aa, bb, q, z, v, d;
    qz(a, b, i_o, aa, bb, q, z, v);
    // A real form keeps complex pairs as 2 by 2 blocks, so aa may have one subdiagonal where bb
    // may not.
    EXPECT_TRUE(is_upper_triangular(aa, 1) && is_upper_triangular(bb));
    EXPECT_LT(orthogonality_ratio(q), passing_ratio);
    EXPECT_LT(orthogonality_ratio(z), passing_ratio);
    EXPECT_LT(residual_ratio(product(q, a, z), aa), passing_ratio);
    EXPECT_LT(residual_ratio(product(q, b, z), bb), passing_ratio);

    eig(a, b, i_o, v, d);
    expect_unit_columns(v);
    for (int k = 1; k <= a.rows(); ++k) {
        const Array x = v(c_p, k), lambda = d(k, k);
        const double scale = one_norm(a) + one_norm(lambda) * one_norm(b);
        // An infinite eigenvalue, as a singular b can give, leaves no finite residual to test.
        if (!std::isfinite(scale)) continue;
        EXPECT_LT(residual_ratio(product(a, x), product(b, x, lambda), scale * one_norm(x)), passing_ratio) << k;
    }
}

TEST_F(Pencils, FormsAndVectorsHaveSmallResiduals) {
    for (const auto& [name, a, rank] : eigen_test_matrices()) {
        // Pairs of matrices with complex elements are refused, as a later test checks.
        if (a.isc() || a.rows() > 40) continue;
        SCOPED_TRACE(name);
        const Array other = random_matrix(a.rows(), a.rows());
        expect_solved(a, other);
        // Swapping the two puts the singular matrices of the table in second place, where they
        // produce infinite eigenvalues.
        expect_solved(other, a);
        expect_solved(a, identity(a.rows()));
    }
}

TEST_F(Pencils, NearlyEqualMatricesConverge) {
    for (int trial = 0; trial < 100; ++trial) {
        // Orders run from 3 to 9 and perturbations from 1e-8 to 1e-15. Their periods 7 and 8 have
        // no common factor, so 100 trials reach all 56 combinations; trial 15 takes order 4 and
        // 1e-15.
        const int order = 3 + trial % 7;
        const Array b = random_matrix(order, order);
        expect_solved(difference(b, scaled(std::pow(0.1, 8 + trial % 8), random_matrix(order, order))), b);
    }
}

TEST_F(Pencils, SingularOnesStillHaveVectors) {
    // The first column is zero in both matrices, so det(a - x b) vanishes for every x and the
    // eigenvalues are not determined.
    const Array a = zeros(6, 6);
    for (const auto& [position, value] : {std::pair{7, -1}, {18, 2}, {19, -1}, {30, -1}}) a.r(position) = value;
    expect_solved(a, matrix({{0, 0, 0, 0, 0, 0},
                             {0, -2, 0, -1, 0, -1},
                             {0, 0, 0, 0, 0, -1},
                             {0, 0, 2, -2, -1, 0},
                             {0, 0, 0, 0, 0, 2},
                             {0, 0, -2, 0, 1, 0}}));
}

TEST_F(Pencils, GiveADiagonalMatrixOfEigenvalues) {
    const Array a = random_matrix(12, 12), b = random_matrix(12, 12);
    // b a x = x b x reduces to the eigenvalue problem of a when b is invertible, so LAPACK's
    // values for a alone serve as reference.
    const Array d = qzval(product(b, a), b);
    EXPECT_ARRAY_EQ(d, diag(diag(d)));
    EXPECT_LT(distance_as_sets(diag(d), lapack_eigenvalues(a)), 1e-11);
    // The eigenvalues are ratios of diagonal elements: 6 / -2 = -3, and 2 / 0 is infinite.
    EXPECT_ARRAY_EQ(eig(matrix({{6, 1}, {0, 2}}), matrix({{-2, 1}, {0, 0}})), matrix({{-3, 0}, {0, INFINITY}}));
    EXPECT_ARRAY_EQ(eig(6, -3), -2);
}

TEST_F(Pencils, RefuseWhatTheyCannotSolve) {
    const Array a = identity(2);
    EXPECT_FAILS(eig(a, named("b", counting({2, 3}))),
                 "eig(a,b): square matrix expected, but matrix b has 2 rows and 3 columns");
    EXPECT_FAILS(eig(a, identity(3)), "eig(a,b): matrix a and b must be of same size.");
    EXPECT_FAILS(eig(a, complex_array(a, a)), "eig(a,b): complex arguments not supported.");
    // A complex array whose imaginary part is zero is accepted as real.
    EXPECT_ARRAY_EQ(eig(a, complex_array(a, scaled(0, a))), a);
    EXPECT_TRUE(isempty(eig(nop_M, nop_M)));

    Array aa, bb, q;
    // One NaN in either matrix is to fill all outputs with NaN, including the form of the finite
    // one.
    qz(a, matrix({{1, NAN}, {0, 1}}), i_o, aa, bb, q);
    EXPECT_TRUE(is_all_nan(aa) && is_all_nan(bb) && is_all_nan(q));
}

}  // namespace
